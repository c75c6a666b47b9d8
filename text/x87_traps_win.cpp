// Windows: a trapped x87 instruction arrives as a float exception code. The vectored handler
// makes the faulting thread continue in throw_pending_fault, as if the faulting instruction had
// called it: the return address it pushes lies inside the faulting function, so the DWARF
// unwinder leaves through that function and runs its clean-up.
#include <windows.h>

#include "text/x87_environment.h"

namespace varnok::x87 {

namespace {

Fault pending_fault = Fault::kInvalidOperation;

[[noreturn]] __attribute__((used)) void throw_pending_fault() {
    raise_fault(pending_fault);
}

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

LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
    Fault fault;
    if (!fault_of(info->ExceptionRecord->ExceptionCode, fault)) return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT* context = info->ContextRecord;
    // Clear the pending exception flags, or the next x87 instruction would trap again.
    context->FloatSave.StatusWord &= ~0x80FFu;
    if ((context->ContextFlags & CONTEXT_EXTENDED_REGISTERS) == CONTEXT_EXTENDED_REGISTERS) {
        // The FXSAVE image holds the status word at offset 2; Windows may restore from it.
        auto* fxsave_status = reinterpret_cast<WORD*>(context->ExtendedRegisters + 2);
        *fxsave_status &= ~0x80FFu;
    }
    pending_fault = fault;
    context->Esp -= sizeof(DWORD);
    *reinterpret_cast<DWORD*>(context->Esp) = context->Eip + 1;
    context->Eip = reinterpret_cast<DWORD>(&throw_pending_fault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void install_fault_translation() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AddVectoredExceptionHandler(1, on_exception);
}

}  // namespace varnok::x87
