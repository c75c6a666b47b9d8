// Workload fidelity: does the timed work of a run cost what its arithmetic costs, no more and no
// less? Times the program's own workload, called as the exe calls it (ten e series, then one pi
// series), against a minimal hand-written x87 kernel doing the same operation sequence, in one
// process and alternating, and checks that both give bit-identical sums.
//
//     workload_fidelity [--pairs N]      the comparison (N >= 15; default 15)
//     workload_fidelity --product N      N timed runs of the program's workload alone
//     workload_fidelity --explain N      the pi series' extra time, piece by piece (N rounds)
//     workload_fidelity --kernel N       N timed runs of the hand-written kernel alone
//
// Every line it prints is "tag key=value ...", so scripts can read it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/workload.h"
#include "benchmarks/measuring.h"
#include "text/number_types.h"
#include "x87/environment.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

using varnok::measuring::median;
using varnok::measuring::ms_now;
using varnok::measuring::seconds_now;

namespace {

// ---- (a) the program's workload, as the exe calls it --------------------------------------

// The exe reaches the workload through a Workload object of another translation unit; the
// volatile pointer keeps this compiler from seeing through it either.
const varnok::Workload kProductWorkload;
const varnok::Workload* volatile product_workload = &kProductWorkload;

struct Sums {
    double e = 0.0;
    double pi = 0.0;
};

struct Split {
    double e_seconds = 0.0;
    double pi_seconds = 0.0;
    double total() const { return e_seconds + pi_seconds; }
};

constexpr int kCycles = 10;

Split run_product(Sums& sums) {
    const varnok::Workload& workload = *product_workload;
    const double start = seconds_now();
    varnok::Real e_sum = 0.0;
    for (int remaining = kCycles; remaining >= 1; --remaining) e_sum = workload.e_series();
    const double middle = seconds_now();
    const varnok::Real pi_sum = workload.pi_series();
    varnok::keep_value(pi_sum);
    const double end = seconds_now();
    sums = {e_sum, pi_sum};
    return {middle - start, end - middle};
}

// ---- (b) the reference kernel ---------------------------------------------------------------

// One e cycle: per term i, FILD i, then FILD j and FMULP for j = i-1 down to 1 (a dependent
// chain), one divide 1.0 / i!, one FADD of the double sum and one FSTP back to it.
double reference_e_cycle(int highest) {
    double sum = 2.0;
    int i = 2;
    int j = 0;
    int n = 0;
    __asm__ volatile(
        ".p2align 5\n\t"
        "1:\n\t"
        "fildl %[i]\n\t"
        "movl %[i], %[n]\n\t"
        "subl $1, %[n]\n\t"
        ".p2align 5\n\t"
        "2:\n\t"
        "movl %[n], %[j]\n\t"
        "fildl %[j]\n\t"
        "fmulp %%st, %%st(1)\n\t"
        "subl $1, %[n]\n\t"
        "jnz 2b\n\t"
        "fld1\n\t"
        // GNU as mnemonic: st(1) = st(0) / st(1), pop, so 1.0 / i!.
        "fdivp %%st, %%st(1)\n\t"
        "faddl %[sum]\n\t"
        "fstpl %[sum]\n\t"
        "addl $1, %[i]\n\t"
        "cmpl %[highest], %[i]\n\t"
        "jle 1b\n\t"
        : [sum] "+m"(sum), [i] "+m"(i), [j] "+m"(j), [n] "+&r"(n)
        : [highest] "r"(highest)
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return sum;
}

// The pi series: per term k, (-1)^k by repeated squaring and multiplying (result = 1,
// base = -1, y = k; while y > 0 { while y even { y >>= 1; base *= base } y--; result *= base }),
// times 4.0, divided by 2k+1 loaded exactly from the integer, added to the double sum, stored.
//
// The kernels' loops start on 32-byte boundaries, as the program's timed loops do: on loops of
// this kind the placement alone moved the pi kernel's time by a quarter on this machine, and a
// kernel slowed by an unlucky placement would measure nothing.
//
// The kernel takes optional pieces of the work the program's code does around the same
// arithmetic, so that --explain can put a price on each (see the pieces below).
#define VARNOK_PI_KERNEL(ARGUMENTS, CHECKS)                                          \
    __asm__ volatile(                                                                \
        ".p2align 5\n\t"                                                             \
        "1:\n\t" ARGUMENTS CHECKS                                                    \
        "fld1\n\t" /* result */                                                      \
        "fld1\n\t"                                                                   \
        "fchs\n\t" /* base = -1: st(0) base, st(1) result */                         \
        "movl %[k], %[y]\n\t"                                                        \
        "testl %[y], %[y]\n\t"                                                       \
        "jz 5f\n\t"                                                                  \
        ".p2align 5\n\t"                                                             \
        "3:\n\t"                                                                     \
        "testl $1, %[y]\n\t"                                                         \
        "jnz 4f\n\t"                                                                 \
        "shrl %[y]\n\t"                                                              \
        "fmul %%st(0), %%st\n\t" /* base *= base */                                  \
        "jmp 3b\n\t"                                                                 \
        "4:\n\t"                                                                     \
        "subl $1, %[y]\n\t"                                                          \
        "fmul %%st, %%st(1)\n\t" /* result *= base; the flags of the SUB survive */  \
        "jnz 3b\n\t"                                                                 \
        "5:\n\t"                                                                     \
        "fstp %%st(0)\n\t" /* drop the base */                                       \
        "fmuls %[four]\n\t"                                                          \
        "movl %[k], %[divisor]\n\t"                                                  \
        "addl %[divisor], %[divisor]\n\t"                                            \
        "addl $1, %[divisor]\n\t"                                                    \
        "movl %[divisor], %[slot]\n\t"                                               \
        "fildl %[slot]\n\t"                                                          \
        "fdivrp %%st, %%st(1)\n\t" /* GNU as: st(1) / st(0), so sign * 4 / (2k+1) */ \
        "faddl %[sum]\n\t"                                                           \
        "fstpl %[sum]\n\t"                                                           \
        "addl $1, %[k]\n\t"                                                          \
        "cmpl %[terms], %[k]\n\t"                                                    \
        "jl 1b\n\t"                                                                  \
        : [sum] "+m"(sum), [k] "+&r"(k), [y] "+&r"(y), [divisor] "+&r"(divisor),     \
          [slot] "+m"(slot), [x] "+m"(exponent_slot)                                 \
        : [terms] "r"(terms), [four] "m"(four)                                       \
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)")
// The pieces of the program's code around the arithmetic, as its i686 machine code has them
// (compute_pi_series and power):
// - the exponent k goes to power as an extended value in memory, passed by its address; its
//   bits are put together with integer instructions (BSR, shifts) and integer stores;
#define VARNOK_PI_ARGUMENTS       \
    "movl %[k], %[divisor]\n\t"   \
    "bsrl %[divisor], %[y]\n\t"   \
    "shll $1, %[divisor]\n\t"     \
    "movl %[divisor], 4+%[x]\n\t" \
    "movl $0, %[x]\n\t"           \
    "movw $0x3fff, 8+%[x]\n\t"
// - power's tests of the exponent on its bits (zero, whole, within 2147483647), integer loads,
//   masks and compares; the loop count comes from the significand.
#define VARNOK_PI_CHECKS          \
    "movzwl 8+%[x], %[y]\n\t"     \
    "movl 4+%[x], %[divisor]\n\t" \
    "orl %[x], %[divisor]\n\t"    \
    "andl $0x7fff, %[y]\n\t"      \
    "cmpl $0x401d, %[y]\n\t"      \
    "movl 4+%[x], %[divisor]\n\t" \
    "testl %[divisor], %[divisor]\n\t"
// What the program does besides: the call with its return, power's prologue and epilogue, its
// branches on the tests and the shift that makes the count; the status word read once after
// the loop. That part is not modelled; --explain shows it as the rest.

#define VARNOK_PI_FUNCTION(NAME, ARGUMENTS, CHECKS) \
    double NAME(int terms) {                        \
        const float four = 4.0f;                    \
        double sum = 0.0;                           \
        int k = 0, y = 0, divisor = 0, slot = 0;    \
        long double exponent_slot = 0;              \
        VARNOK_PI_KERNEL(ARGUMENTS, CHECKS);        \
        return sum;                                 \
    }

VARNOK_PI_FUNCTION(reference_pi_series, "", "")
VARNOK_PI_FUNCTION(pi_with_arguments, VARNOK_PI_ARGUMENTS, "")
VARNOK_PI_FUNCTION(pi_with_arguments_and_checks, VARNOK_PI_ARGUMENTS, VARNOK_PI_CHECKS)

Split run_reference(Sums& sums) {
    const double start = seconds_now();
    double e_sum = 0.0;
    for (int remaining = kCycles; remaining >= 1; --remaining) {
        e_sum = reference_e_cycle(varnok::kHighestFactorial);
    }
    const double middle = seconds_now();
    const double pi_sum = reference_pi_series(varnok::kPiTerms);
    const double end = seconds_now();
    sums = {e_sum, pi_sum};
    return {middle - start, end - middle};
}

// ---- statistics and output ------------------------------------------------------------------

std::string bits_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx",
                  static_cast<unsigned long long>(varnok::double_bits(value)));
    return text;
}

const char* platform() {
#ifdef _WIN32
    return "i686-windows";
#else
    return "x86_64-host";
#endif
}

int compare(int pairs) {
    std::printf("platform name=%s control_word=0x%04x pairs=%d\n", platform(),
                static_cast<unsigned>(varnok::x87::control_word()), pairs);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    std::printf("warning text=built with sanitizers: the product's stores are instrumented\n");
#endif
    // One of each first: page faults, caches and the branch predictors settle.
    Sums product_sums, reference_sums;
    run_product(product_sums);
    run_reference(reference_sums);

    const bool e_same =
        varnok::double_bits(product_sums.e) == varnok::double_bits(reference_sums.e);
    const bool pi_same =
        varnok::double_bits(product_sums.pi) == varnok::double_bits(reference_sums.pi);
    std::printf(
        "sum name=e product=%.17g product_bits=%s reference=%.17g reference_bits=%s same=%d\n",
        product_sums.e, bits_text(product_sums.e).c_str(), reference_sums.e,
        bits_text(reference_sums.e).c_str(), e_same ? 1 : 0);
    std::printf(
        "sum name=pi product=%.17g product_bits=%s reference=%.17g reference_bits=%s same=%d\n",
        product_sums.pi, bits_text(product_sums.pi).c_str(), reference_sums.pi,
        bits_text(reference_sums.pi).c_str(), pi_same ? 1 : 0);

    std::vector<Split> product, reference;
    for (int pair = 0; pair < pairs; ++pair) {
        // A B, then B A: a drift of the machine's speed during the pairs falls on both alike.
        Sums sums;
        if (pair % 2 == 0) {
            product.push_back(run_product(sums));
            reference.push_back(run_reference(sums));
        } else {
            reference.push_back(run_reference(sums));
            product.push_back(run_product(sums));
        }
        std::printf("pair index=%d product_ms=%.3f reference_ms=%.3f ratio=%.4f\n", pair,
                    product.back().total() * 1e3, reference.back().total() * 1e3,
                    product.back().total() / reference.back().total());
        std::fflush(stdout);
    }

    auto column = [](const std::vector<Split>& runs, double (*pick)(const Split&)) {
        std::vector<double> values;
        for (const Split& s : runs) values.push_back(pick(s));
        return values;
    };
    auto total = [](const Split& s) { return s.total(); };
    auto e_part = [](const Split& s) { return s.e_seconds; };
    auto pi_part = [](const Split& s) { return s.pi_seconds; };

    struct Part {
        const char* name;
        double (*pick)(const Split&);
    };
    for (const Part& part : {Part{"total", total}, Part{"e", e_part}, Part{"pi", pi_part}}) {
        const std::vector<double> a = column(product, part.pick);
        const std::vector<double> b = column(reference, part.pick);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < a.size(); ++i) ratios.push_back(a[i] / b[i]);
        std::printf(
            "result part=%s product_median_ms=%.3f reference_median_ms=%.3f "
            "ratio_of_medians=%.4f pair_ratio_median=%.4f pair_ratio_min=%.4f "
            "pair_ratio_max=%.4f\n",
            part.name, median(a) * 1e3, median(b) * 1e3, median(a) / median(b), median(ratios),
            *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end()));
    }
    std::printf("identical e=%d pi=%d\n", e_same ? 1 : 0, pi_same ? 1 : 0);
    return e_same && pi_same ? 0 : 2;
}

// The kernel alone, run by run, for comparisons with other processes (varnok-cli).
int kernel_only(int runs) {
    std::printf("platform name=%s control_word=0x%04x runs=%d\n", platform(),
                static_cast<unsigned>(varnok::x87::control_word()), runs);
    Sums sums;
    run_reference(sums);  // settles caches and predictors, as a warm-up run does
    for (int run = 0; run < runs; ++run) {
        const Split split = run_reference(sums);
        std::printf("kernel index=%d ms=%.3f e_ms=%.3f pi_ms=%.3f e_bits=%s pi_bits=%s\n", run,
                    split.total() * 1e3, split.e_seconds * 1e3, split.pi_seconds * 1e3,
                    bits_text(sums.e).c_str(), bits_text(sums.pi).c_str());
        std::fflush(stdout);
    }
    return 0;
}

int product_only(int runs) {
    std::printf("platform name=%s control_word=0x%04x runs=%d\n", platform(),
                static_cast<unsigned>(varnok::x87::control_word()), runs);
    for (int run = 0; run < runs; ++run) {
        Sums sums;
#ifdef _WIN32
        // The same run on the clock the program reads, to show that clock's steps.
        const DWORD start_tick = GetTickCount();
        const Split split = run_product(sums);
        const long tick_ms = static_cast<long>(GetTickCount() - start_tick);
#else
        const Split split = run_product(sums);
        const long tick_ms = -1;
#endif
        std::printf("product index=%d ms=%.3f e_ms=%.3f pi_ms=%.3f tick_ms=%ld\n", run,
                    split.total() * 1e3, split.e_seconds * 1e3, split.pi_seconds * 1e3, tick_ms);
        std::fflush(stdout);
    }
    return 0;
}

// Where the pi series' extra time goes: the reference kernel with each piece of the program's
// surrounding work added, against the program's own series, in rotating order.
int explain(int rounds) {
    struct Variant {
        const char* name;
        double (*series)(int);
        std::vector<double> seconds;
    };
    std::vector<Variant> variants = {
        {"reference", reference_pi_series, {}},
        {"reference+arguments", pi_with_arguments, {}},
        {"reference+arguments+checks", pi_with_arguments_and_checks, {}},
        {"product", [](int) { return product_workload->pi_series(); }, {}},
    };
    std::printf("platform name=%s control_word=0x%04x rounds=%d\n", platform(),
                static_cast<unsigned>(varnok::x87::control_word()), rounds);
    const double expected = variants.back().series(varnok::kPiTerms);
    bool all_same = true;
    for (Variant& v : variants) {
        const bool same =
            varnok::double_bits(v.series(varnok::kPiTerms)) == varnok::double_bits(expected);
        all_same = all_same && same;
        std::printf("variant name=%s same_sum=%d\n", v.name, same ? 1 : 0);
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < variants.size(); ++i) {
            Variant& v = variants[(i + static_cast<std::size_t>(round)) % variants.size()];
            const double start = seconds_now();
            varnok::keep_value(v.series(varnok::kPiTerms));
            v.seconds.push_back(seconds_now() - start);
        }
    }
    const double reference = median(variants.front().seconds);
    for (const Variant& v : variants) {
        std::printf("piece name=%s median_ms=%.3f extra_ms=%.3f ratio=%.4f\n", v.name,
                    median(v.seconds) * 1e3, (median(v.seconds) - reference) * 1e3,
                    median(v.seconds) / reference);
    }
    const double modelled = median(variants[variants.size() - 2].seconds);
    std::printf("piece name=rest_calls_branches extra_ms=%.3f\n",
                (median(variants.back().seconds) - modelled) * 1e3);
    return all_same ? 0 : 2;
}

int usage() {
    std::fprintf(stderr,
                 "usage: workload_fidelity [--pairs N (>= 15)] | --product N | --explain N | "
                 "--kernel N\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return compare(15);
    if (argc != 3) return usage();
    const int count = std::atoi(argv[2]);
    if (std::strcmp(argv[1], "--pairs") == 0 && count >= 15) return compare(count);
    if (std::strcmp(argv[1], "--product") == 0 && count >= 1) return product_only(count);
    if (std::strcmp(argv[1], "--explain") == 0 && count >= 1) return explain(count);
    if (std::strcmp(argv[1], "--kernel") == 0 && count >= 1) return kernel_only(count);
    return usage();
}
