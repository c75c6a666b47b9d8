/*
 * Makes a running process call SetLocaleInfoW itself: an image of a small thread procedure and its
 * arguments is written into that process, a remote thread runs it, and the thread's exit code is
 * the call's result. The function's address there is worked out from where its module is loaded in
 * both processes. The procedure is 32-bit x86 code and the patched address 32 bits wide, so the
 * target must be a 32-bit process. Handles and the remote memory are released by scope, on
 * exceptions too, except that the memory is left in place when the thread does not end in time.
 */
#include "tests/e2e/driver/remote_locale.h"

#include <tlhelp32.h>

#include <array>
#include <cstring>
#include <vector>

#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

namespace {

// The remote thread's arguments, laid out as the stub below reads them.
struct CallBlock {
    // The stub reads the fields at offsets 0, 4 and 8, so their order and sizes may change only
    // together with its code.
    LCID locale;
    LCTYPE type;
    wchar_t value[64];
};

// A thread procedure, 32-bit x86: DWORD WINAPI stub(CallBlock* block) returns
// SetLocaleInfoW(block->locale, block->type, block->value). The function's address is
// patched in at kTargetOffset.
constexpr std::array<unsigned char, 23> kStub = {
    0x8B, 0x44, 0x24, 0x04,        // mov eax, [esp+4]      ; the block
    0x8D, 0x48, 0x08,              // lea ecx, [eax+8]      ; its value
    0x51,                          // push ecx
    0xFF, 0x70, 0x04,              // push dword [eax+4]    ; type
    0xFF, 0x30,                    // push dword [eax]      ; locale
    0xB8, 0x00, 0x00, 0x00, 0x00,  // mov eax, SetLocaleInfoW
    0xFF, 0xD0,                    // call eax
    0xC2, 0x04, 0x00,              // ret 4
};
// The operand of "mov eax": 13 bytes of code come before that instruction, and its opcode 0xB8
// takes one more.
constexpr size_t kTargetOffset = 14;
// Must not be less than the stub's 23 bytes, or the block would overwrite code in the image.
constexpr size_t kBlockOffset = 64;

// Sole owner of a handle; with copies, two owners would close the same one. Null and
// INVALID_HANDLE_VALUE both count as none, because OpenProcess and CreateRemoteThread fail with
// the first and CreateToolhelp32Snapshot with the second.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// Where the module called `name` is loaded in process `pid`.
BYTE* module_base_in(DWORD pid, const std::wstring& name) {
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot.valid()) throw DriverError("cannot list the program's modules");
    MODULEENTRY32W entry{};
    // Module32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more;
         more = Module32NextW(snapshot.get(), &entry)) {
        if (_wcsicmp(entry.szModule, name.c_str()) == 0) return entry.modBaseAddr;
    }
    throw DriverError("the program has no module of that name loaded");
}

// The address of SetLocaleInfoW in process `pid`: the same offset into the same module as here.
DWORD set_locale_info_address_in(DWORD pid) {
    const auto local = reinterpret_cast<BYTE*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetLocaleInfoW"));
    HMODULE module = nullptr;
    // The module is looked up from the address, because an export of kernel32 may be forwarded and
    // then lies in another module. The reference count stays as it was, so no FreeLibrary is due.
    if (local == nullptr || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                reinterpret_cast<LPCWSTR>(local), &module)) {
        throw DriverError("no SetLocaleInfoW here");
    }
    std::array<wchar_t, MAX_PATH> path{};
    GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    std::wstring name = path.data();
    // Without a separator npos + 1 wraps to 0 and the whole name stays.
    name = name.substr(name.find_last_of(L"\\/") + 1);
    // With the module at 0x76000000 and the function at 0x76012340 here, a module at 0x75000000
    // there gives 0x75012340.
    const BYTE* remote = module_base_in(pid, name) + (local - reinterpret_cast<BYTE*>(module));
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(remote));
}

}  // namespace

bool set_locale_info_in(DWORD pid, LCTYPE type, const std::wstring& value) {
    CallBlock block{LOCALE_USER_DEFAULT, type, {}};
    // A value that just fills the array is refused too: the copy below brings no terminator and
    // relies on a zero left from the initializer.
    if (value.size() >= std::size(block.value)) throw DriverError("value too long");
    std::wmemcpy(block.value, value.c_str(), value.size());

    std::vector<unsigned char> image(kBlockOffset + sizeof block);
    std::memcpy(image.data(), kStub.data(), kStub.size());
    const DWORD target = set_locale_info_address_in(pid);
    std::memcpy(image.data() + kTargetOffset, &target, sizeof target);
    std::memcpy(image.data() + kBlockOffset, &block, sizeof block);

    const Handle process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                         PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
                                     FALSE, pid));
    if (!process.valid()) throw DriverError("cannot open the program's process");
    void* remote = VirtualAllocEx(process.get(), nullptr, image.size(), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_EXECUTE_READWRITE);
    if (remote == nullptr) throw DriverError("cannot place the call in the program");
    // Declared after the process handle and so destroyed before it, while that handle is still
    // open for VirtualFreeEx. MEM_RELEASE requires the size 0.
    struct Release {
        HANDLE process;
        void* memory;
        ~Release() {
            if (memory != nullptr) VirtualFreeEx(process, memory, 0, MEM_RELEASE);
        }
    } release{process.get(), remote};
    if (!WriteProcessMemory(process.get(), remote, image.data(), image.size(), nullptr)) {
        throw DriverError("cannot write the call into the program");
    }
    FlushInstructionCache(process.get(), remote, image.size());
    auto* block_address = static_cast<unsigned char*>(remote) + kBlockOffset;
    const Handle thread(CreateRemoteThread(process.get(), nullptr, 0,
                                           reinterpret_cast<LPTHREAD_START_ROUTINE>(remote),
                                           block_address, 0, nullptr));
    if (!thread.valid()) throw DriverError("cannot start the call in the program");
    if (WaitForSingleObject(thread.get(), kReplyTimeoutMs) != WAIT_OBJECT_0) {
        release.memory = nullptr;  // still in use over there
        throw DriverError("the call in the program did not end");
    }
    // The exit code is what SetLocaleInfoW left in eax: zero for failure.
    DWORD result = 0;
    GetExitCodeThread(thread.get(), &result);
    return result != 0;
}

}  // namespace varnok::driver
