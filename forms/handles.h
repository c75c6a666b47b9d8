// Scoped ownership of the GDI objects and windows the framework creates.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <utility>

namespace varnok::forms {

template <typename Handle, BOOL(WINAPI* Release)(Handle)>
class Scoped {
  public:
    Scoped() = default;
    explicit Scoped(Handle handle) : handle_(handle) {}
    ~Scoped() { reset(); }
    Scoped(Scoped&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Scoped& operator=(Scoped&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset(Handle handle = nullptr) {
        if (handle_) Release(handle_);
        handle_ = handle;
    }

  private:
    Handle handle_ = nullptr;
};

inline BOOL WINAPI delete_font(HFONT font) {
    return DeleteObject(font);
}
inline BOOL WINAPI delete_brush(HBRUSH brush) {
    return DeleteObject(brush);
}

using ScopedFont = Scoped<HFONT, delete_font>;
using ScopedBrush = Scoped<HBRUSH, delete_brush>;
using ScopedWindow = Scoped<HWND, DestroyWindow>;
using ScopedImageList = Scoped<HIMAGELIST, ImageList_Destroy>;

// A window's device context (the screen's for no window) for as long as the object lives.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// A font selected into a device context for as long as the object lives; the one before it is
// selected back.
class SelectedFont {
  public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~SelectedFont() { SelectObject(dc_, previous_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace varnok::forms
