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

}  // namespace varnok::forms
