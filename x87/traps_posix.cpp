// Linux: the kernel reports a trapped x87 instruction as SIGFPE. The handler throws; with
// -fnon-call-exceptions the unwinder steps from the signal frame into the faulting function.
#include <signal.h>

#include "x87/environment.h"

namespace varnok::x87 {

namespace {

void on_sigfpe(int, siginfo_t* info, void*) {
    switch (info->si_code) {
        case FPE_FLTOVF:
            raise_fault(Fault::kOverflow);
        case FPE_FLTDIV:
            raise_fault(Fault::kDivisionByZero);
        case FPE_FLTINV:
        case FPE_FLTSUB:
            raise_fault(Fault::kInvalidOperation);
        default:
            // Not a float fault of ours (an integer division, say): die as the default would.
            signal(SIGFPE, SIG_DFL);
            raise(SIGFPE);
    }
}

}  // namespace

void install_fault_translation() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action = {};
    action.sa_sigaction = on_sigfpe;
    // The handler never returns: it leaves by the exception, so SIGFPE must not stay blocked.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
}

}  // namespace varnok::x87
