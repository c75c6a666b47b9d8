#include "text/x87_traps_win.h"

#include "text/x87_environment.h"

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

}  // namespace

[[noreturn]] __attribute__((used)) void throw_pending_fault() {
    raise_fault(pending_fault);
}

bool is_own_code(DWORD address) {
    const auto base = reinterpret_cast<DWORD>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return address >= base && address - base < nt->OptionalHeader.SizeOfImage;
}

LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
    Fault fault;
    if (!fault_of(info->ExceptionRecord->ExceptionCode, fault)) return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT* context = info->ContextRecord;
    // Cleared in either case, or the instruction the thread continues with would trap again.
    clear_exception_flags(context);
    if (!is_own_code(context->Eip)) {
        mask_all_exceptions(context);
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    pending_fault = fault;
    context->Esp -= sizeof(DWORD);
    *reinterpret_cast<DWORD*>(context->Esp) = context->Eip + 1;
    context->Eip = reinterpret_cast<DWORD>(&throw_pending_fault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace varnok::x87::traps

namespace varnok::x87 {

void install_fault_translation() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AddVectoredExceptionHandler(1, traps::on_exception);
}

}  // namespace varnok::x87
