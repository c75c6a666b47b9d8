#include "x87/traps_win.h"

#include <type_traits>

#include "system/windows_family.h"
#include "x87/environment.h"

namespace varnok::x87::traps {

namespace {

Fault pending_fault = Fault::kInvalidOperation;

bool fault_of(DWORD code, Fault& fault) {
    switch (code) {
        case EXCEPTION_FLT_OVERFLOW:
            fault = Fault::kOverflow;
            return true;
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
            fault = Fault::kDivisionByZero;
            return true;
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_DENORMAL_OPERAND:
            fault = Fault::kInvalidOperation;
            return true;
        default:
            return false;
    }
}

// The status word's exception flags, stack fault and error summary (bits 0-7), and busy (15).
constexpr WORD kStatusExceptionBits = 0x80FF;
// The control word's six exception masks.
constexpr WORD kAllExceptionsMasked = 0x003F;

#if defined(_WIN64)
// The 64-bit measuring build (benchmarks/): the unit's state is the context's FXSAVE image.
auto& instruction_pointer(CONTEXT* context) {
    return context->Rip;
}
auto& stack_pointer(CONTEXT* context) {
    return context->Rsp;
}

void clear_exception_flags(CONTEXT* context) {
    context->FltSave.StatusWord &= ~kStatusExceptionBits;
}

void mask_all_exceptions(CONTEXT* context) {
    context->FltSave.ControlWord |= kAllExceptionsMasked;
}
#else
auto& instruction_pointer(CONTEXT* context) {
    return context->Eip;
}
auto& stack_pointer(CONTEXT* context) {
    return context->Esp;
}

// The FXSAVE image of the context holds the control word at offset 0 and the status word at
// offset 2; Windows may restore the unit from it instead of FloatSave.
WORD* fxsave_word(CONTEXT* context, int offset) {
    if ((context->ContextFlags & CONTEXT_EXTENDED_REGISTERS) != CONTEXT_EXTENDED_REGISTERS) {
        return nullptr;
    }
    return reinterpret_cast<WORD*>(context->ExtendedRegisters + offset);
}

void clear_exception_flags(CONTEXT* context) {
    context->FloatSave.StatusWord &= ~DWORD{kStatusExceptionBits};
    if (WORD* status = fxsave_word(context, 2)) *status &= ~kStatusExceptionBits;
}

void mask_all_exceptions(CONTEXT* context) {
    context->FloatSave.ControlWord |= kAllExceptionsMasked;
    if (WORD* control = fxsave_word(context, 0)) *control |= kAllExceptionsMasked;
}
#endif

}  // namespace

[[noreturn]] __attribute__((used)) void throw_pending_fault() {
    raise_fault(pending_fault);
}

bool is_own_code(std::uintptr_t address) {
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return address >= base && address - base < nt->OptionalHeader.SizeOfImage;
}

LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;

LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* info) {
    const LONG handled = on_exception(info);
    if (handled != EXCEPTION_CONTINUE_SEARCH) return handled;
    return previous_filter ? previous_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
    Fault fault;
    if (!fault_of(info->ExceptionRecord->ExceptionCode, fault)) return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT* context = info->ContextRecord;
    // Cleared in either case, or the instruction the thread continues with would trap again.
    clear_exception_flags(context);
    auto& ip = instruction_pointer(context);
    auto& sp = stack_pointer(context);
    if (!is_own_code(ip)) {
        mask_all_exceptions(context);
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    pending_fault = fault;
    sp -= sizeof(ip);
    *reinterpret_cast<std::remove_reference_t<decltype(ip)>*>(sp) = ip + 1;
    ip = reinterpret_cast<std::uintptr_t>(&throw_pending_fault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace varnok::x87::traps

namespace varnok::x87 {

void install_fault_translation() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    using AddHandler = PVOID WINAPI(ULONG, PVECTORED_EXCEPTION_HANDLER);
    // Looked up: 95, 98, ME and NT 4.0 have no vectored handlers (kernel32 is always loaded).
#ifdef VARNOK_X87_FORCE_TOP_LEVEL_FILTER
    // A test build only (tests/fallbacks/): as there.
    AddHandler* const add = nullptr;
#else
    AddHandler* const add =
        system_function<AddHandler>("kernel32.dll", "AddVectoredExceptionHandler");
#endif
    if (add) {
        add(1, traps::on_exception);
    } else {
        traps::previous_filter = SetUnhandledExceptionFilter(traps::on_unhandled_exception);
    }
}

}  // namespace varnok::x87
