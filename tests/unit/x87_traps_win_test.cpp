// The handler's decision and its rewrite of the thread's context, with fabricated
// exception records and i686 contexts: an emulator delivers no x87 trap, so the handler never
// runs there on its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstring>

#include "x87/environment.h"
#include "x87/traps_win.h"

namespace varnok::x87 {
namespace {

__attribute__((noinline)) int some_function_of_ours(int value) {
    return value * 3;
}

constexpr WORD kControlWordInForce = 0x1332;
// A status word as a trap leaves it: overflow, zero-divide and invalid flags, stack fault, error
// summary and busy set, and the condition codes C0, C2, C3 and the top of stack (bits 8-14).
constexpr WORD kTrappedStatus = 0xC7FF;

struct Fabricated {
    EXCEPTION_RECORD record{};
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{&record, &context};
    std::array<DWORD, 8> stack{};

    Fabricated(DWORD code, DWORD eip) {
        record.ExceptionCode = code;
        record.ExceptionAddress = reinterpret_cast<void*>(eip);
        context.ContextFlags = CONTEXT_FULL | CONTEXT_FLOATING_POINT | CONTEXT_EXTENDED_REGISTERS;
        context.Eip = eip;
        context.Esp = reinterpret_cast<DWORD>(&stack[4]);
        context.FloatSave.ControlWord = kControlWordInForce;
        context.FloatSave.StatusWord = kTrappedStatus;
        const WORD fxsave[2] = {kControlWordInForce, kTrappedStatus};
        std::memcpy(context.ExtendedRegisters, fxsave, sizeof fxsave);
        stack.fill(0xDEADBEEF);
    }

    WORD fxsave_word(int offset) const {
        WORD word;
        std::memcpy(&word, context.ExtendedRegisters + offset, sizeof word);
        return word;
    }
};

DWORD own_address() {
    return reinterpret_cast<DWORD>(&some_function_of_ours) + 5;
}

struct TrapCase {
    DWORD code;
    Fault fault;
};

class OwnCodeTrap : public testing::TestWithParam<TrapCase> {};

TEST_P(OwnCodeTrap, ContinuesInTheThrowAsIfTheFaultingFunctionHadCalledIt) {
    Fabricated trap(GetParam().code, own_address());
    const DWORD esp = trap.context.Esp;

    ASSERT_EQ(traps::on_exception(&trap.pointers), EXCEPTION_CONTINUE_EXECUTION);

    EXPECT_EQ(trap.context.Eip, reinterpret_cast<DWORD>(&traps::throw_pending_fault));
    // One return address pushed, just past the faulting instruction's start, so that it lies
    // inside the faulting function; nothing else on the stack touched.
    EXPECT_EQ(trap.context.Esp, esp - 4);
    EXPECT_EQ(trap.stack[3], own_address() + 1);
    EXPECT_EQ(trap.stack[4], 0xDEADBEEFu);
    EXPECT_EQ(trap.stack[2], 0xDEADBEEFu);
    // Exception flags, error summary and busy cleared in both images; condition codes and the
    // top of stack kept; the control word left as it was.
    EXPECT_EQ(trap.context.FloatSave.StatusWord, 0x4700u);
    EXPECT_EQ(trap.fxsave_word(2), 0x4700u);
    EXPECT_EQ(trap.context.FloatSave.ControlWord, kControlWordInForce);
    EXPECT_EQ(trap.fxsave_word(0), kControlWordInForce);

    // What the thread then runs throws the error of that fault.
    try {
        traps::throw_pending_fault();
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.fault(), GetParam().fault);
    }
    EXPECT_TRUE(environment_in_force());
}

INSTANTIATE_TEST_SUITE_P(
    FloatCodes, OwnCodeTrap,
    testing::Values(TrapCase{EXCEPTION_FLT_OVERFLOW, Fault::kOverflow},
                    TrapCase{EXCEPTION_FLT_DIVIDE_BY_ZERO, Fault::kDivisionByZero},
                    TrapCase{EXCEPTION_FLT_INVALID_OPERATION, Fault::kInvalidOperation}));

TEST(OtherExceptions, AreLeftToTheOtherHandlersUntouched) {
    for (const DWORD code : {DWORD{EXCEPTION_ACCESS_VIOLATION}, DWORD{EXCEPTION_INT_DIVIDE_BY_ZERO},
                             DWORD{EXCEPTION_BREAKPOINT}}) {
        Fabricated trap(code, own_address());
        const Fabricated before = trap;
        EXPECT_EQ(traps::on_exception(&trap.pointers), EXCEPTION_CONTINUE_SEARCH) << code;
        EXPECT_EQ(std::memcmp(&trap.context, &before.context, sizeof trap.context), 0) << code;
        EXPECT_EQ(trap.stack, before.stack) << code;
    }
}

TEST(ForeignCodeTrap, MasksTheExceptionsAndRunsTheInstructionAgain) {
    // A float exception in a system library: no throw through its frames, which carry none of
    // our unwind tables. The instruction runs again with the exceptions masked, as it would in
    // any program.
    const DWORD system_code = reinterpret_cast<DWORD>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "Sleep")));
    ASSERT_NE(system_code, 0u);
    ASSERT_FALSE(traps::is_own_code(system_code));
    Fabricated trap(EXCEPTION_FLT_DIVIDE_BY_ZERO, system_code);
    const DWORD esp = trap.context.Esp;

    ASSERT_EQ(traps::on_exception(&trap.pointers), EXCEPTION_CONTINUE_EXECUTION);

    EXPECT_EQ(trap.context.Eip, system_code);
    EXPECT_EQ(trap.context.Esp, esp);
    EXPECT_EQ(trap.stack[3], 0xDEADBEEFu);
    EXPECT_EQ(trap.context.FloatSave.StatusWord, 0x4700u);
    EXPECT_EQ(trap.fxsave_word(2), 0x4700u);
    EXPECT_EQ(trap.context.FloatSave.ControlWord, kControlWordInForce | 0x3Fu);
    EXPECT_EQ(trap.fxsave_word(0), kControlWordInForce | 0x3Fu);
}

// Before XP the same handler is the program's top-level filter; what it leaves goes on to the
// filter that was there before it.
EXCEPTION_POINTERS* seen_by_previous_filter = nullptr;

LONG WINAPI previous_filter(EXCEPTION_POINTERS* info) {
    seen_by_previous_filter = info;
    return EXCEPTION_EXECUTE_HANDLER;
}

TEST(TopLevelFilter, TranslatesAFloatTrapAndPassesAnythingElseOn) {
    const LPTOP_LEVEL_EXCEPTION_FILTER kept = traps::previous_filter;
    traps::previous_filter = previous_filter;
    seen_by_previous_filter = nullptr;

    Fabricated trap(EXCEPTION_FLT_OVERFLOW, own_address());
    EXPECT_EQ(traps::on_unhandled_exception(&trap.pointers), EXCEPTION_CONTINUE_EXECUTION);
    EXPECT_EQ(trap.context.Eip, reinterpret_cast<DWORD>(&traps::throw_pending_fault));
    EXPECT_EQ(trap.stack[3], own_address() + 1);
    EXPECT_EQ(seen_by_previous_filter, nullptr);

    Fabricated other(EXCEPTION_ACCESS_VIOLATION, own_address());
    EXPECT_EQ(traps::on_unhandled_exception(&other.pointers), EXCEPTION_EXECUTE_HANDLER);
    EXPECT_EQ(seen_by_previous_filter, &other.pointers);
    EXPECT_EQ(other.context.Eip, own_address());

    // With no filter before it, the system's own handling follows.
    traps::previous_filter = nullptr;
    Fabricated last(EXCEPTION_BREAKPOINT, own_address());
    EXPECT_EQ(traps::on_unhandled_exception(&last.pointers), EXCEPTION_CONTINUE_SEARCH);
    traps::previous_filter = kept;
}

TEST(OwnCode, IsTheProgramsImageAlone) {
    EXPECT_TRUE(traps::is_own_code(own_address()));
    EXPECT_FALSE(traps::is_own_code(0));
    EXPECT_FALSE(traps::is_own_code(reinterpret_cast<DWORD>(GetModuleHandleW(L"ntdll.dll"))));
}

}  // namespace
}  // namespace varnok::x87
