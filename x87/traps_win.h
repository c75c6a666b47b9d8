// Windows: the exception handler that turns a trapped x87 instruction into a
// FloatingPointError (see x87/environment.h). Declared here so that tests can hand it fabricated
// exception records and contexts.
#pragma once

#include <windows.h>

#include <cstdint>

namespace varnok::x87::traps {

// What the handler does with one exception:
// - a float exception in the program's own code: the thread continues in throw_pending_fault
//   as if the faulting function had called it (the return address it pushes lies inside that
//   function, so the unwinder leaves through it and runs its clean-up); the status word's
//   exception flags are cleared;
// - a float exception in code that is not the program's (a system library, written for the
//   masked exceptions Windows starts every program with): no exception can be thrown through
//   frames without the program's unwind tables, so the exception is masked in the context's
//   control word and the instruction runs again, giving the masked default result as it would
//   for any other program; the next run and every handler start from the program's own
//   environment again (x87::reset);
// - anything else: left to the other handlers.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* info);

// Windows before XP has no vectored handlers: there on_exception is the program's top-level
// filter, and what it leaves goes on to the filter that was there before (the C runtime's).
LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* info);
extern LPTOP_LEVEL_EXCEPTION_FILTER previous_filter;

// Throws the FloatingPointError for the fault the handler last translated.
[[noreturn]] void throw_pending_fault();

// True when an address lies in the program's own image (its exe: everything of ours is linked
// into it statically).
bool is_own_code(std::uintptr_t address);

}  // namespace varnok::x87::traps
