"""Exact reference for the number text forms of the textforms tool.

Everything is worked out in Python integers from the 80-bit pattern: the exact value, the exact
decimal exponent, the power of ten rounded once to a 64-bit significand, the exact product
rounded to 64 bits and then to an integer (both ties to even), and the cuts of the 18-digit
intermediate. No float arithmetic is involved, so this stands apart from the x87 code it checks.
"""

import math
import sys

# The fixed forms of the largest values have almost 5000 digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

SIGNIFICAND_BITS = 64
EXPONENT_BIAS = 16383
LOWEST_EXPONENT = 1 - EXPONENT_BIAS - 63  # exponent of the last significand bit, field 0 and 1
INTEGER_BIT = 1 << 63
LOG10_2 = math.log10(2)

_powers_of_ten = {}
_nearest_powers = {}


def power_of_ten(n):
    """10**n as an integer, kept: the same large powers come back again and again."""
    value = _powers_of_ten.get(n)
    if value is None:
        value = _powers_of_ten[n] = 10**n
    return value


def round_half_even(numerator, denominator):
    quotient, remainder = divmod(numerator, denominator)
    twice = 2 * remainder
    if twice > denominator or (twice == denominator and quotient & 1):
        quotient += 1
    return quotient


def round_to_significand(numerator, denominator, bits=SIGNIFICAND_BITS):
    """The positive rational numerator/denominator rounded to bits significant bits, ties to even,
    with an unbounded exponent: returns (q, s), q having exactly `bits` bits, value q * 2**s."""
    s = numerator.bit_length() - denominator.bit_length() - bits
    while True:
        if s >= 0:
            q = round_half_even(numerator, denominator << s)
        else:
            q = round_half_even(numerator << -s, denominator)
        if q >= 1 << bits:
            s += 1  # too many bits (also when rounding carried into a new one)
        elif q < 1 << (bits - 1):
            s -= 1
        else:
            return q, s


def nearest_power_of_ten(k):
    """The 64-bit-significand value nearest to 10**k: (q, s) with value q * 2**s."""
    result = _nearest_powers.get(k)
    if result is None:
        if k >= 0:
            result = round_to_significand(power_of_ten(k), 1)
        else:
            result = round_to_significand(1, power_of_ten(-k))
        _nearest_powers[k] = result
    return result


def decode(hex_text):
    """The pattern's kind ('zero', 'finite', 'inf', 'nan'), sign and exact magnitude m * 2**e."""
    sign_and_exponent = int(hex_text[:4], 16)
    significand = int(hex_text[4:], 16)
    negative = sign_and_exponent >> 15 == 1
    field = sign_and_exponent & 0x7FFF
    if field == 0x7FFF:
        return ("inf" if significand == INTEGER_BIT else "nan"), negative, 0, 0
    if field == 0:
        # Denormals and pseudo-denormals both have the exponent of field 1.
        if significand == 0:
            return "zero", negative, 0, 0
        return "finite", negative, significand, LOWEST_EXPONENT
    if not significand & INTEGER_BIT:
        return "nan", negative, 0, 0  # unnormal: the unit refuses it
    return "finite", negative, significand, field - EXPONENT_BIAS - 63


def at_least_power_of_ten(m, e, d):
    """m * 2**e >= 10**d, exactly."""
    left, right = m, 1
    if e >= 0:
        left <<= e
    else:
        right <<= -e
    if d >= 0:
        right *= power_of_ten(d)
    else:
        left *= power_of_ten(-d)
    return left >= right


def decimal_exponent(m, e):
    d = math.floor((m.bit_length() - 1 + e) * LOG10_2)
    while not at_least_power_of_ten(m, e, d):
        d -= 1
    while at_least_power_of_ten(m, e, d + 1):
        d += 1
    return d


def scaled_integer(m, e, k):
    """m * 2**e times the nearest power 10**k, rounded to 64 bits, then to an integer."""
    q, s = nearest_power_of_ten(k)
    product, shift = round_to_significand(m * q, 1)
    shift += e + s
    if shift >= 0:
        return product << shift
    return round_half_even(product, 1 << -shift)


def eighteen_digits(m, e):
    """(N, d): N in [10**17, 10**18), the magnitude about N * 10**(d - 17)."""
    d = decimal_exponent(m, e)
    n = scaled_integer(m, e, 17 - d)
    if n >= 10**18:
        n, d = 10**17, d + 1
    elif n < 10**17:
        # Cannot happen with an exact d; the tool would take one more decimal place.
        raise AssertionError("intermediate below 10**17")
    return n, d


def special_text(kind, negative):
    if kind == "inf":
        return "-INF" if negative else "INF"
    return "NAN"


def general(hex_text):
    kind, negative, m, e = decode(hex_text)
    if kind in ("inf", "nan"):
        return special_text(kind, negative)
    if kind == "zero":
        return "0"
    n, d = eighteen_digits(m, e)
    digits = str(n)
    head = digits[:15]
    if digits[15] >= "5":
        head = str(int(head) + 1)
        if len(head) == 16:
            head, d = head[:15], d + 1
    head = head.rstrip("0")
    sign = "-" if negative else ""
    if -4 <= d <= 14:
        if d >= 0:
            integer = head[: d + 1].ljust(d + 1, "0")
            fraction = head[d + 1 :]
        else:
            integer, fraction = "0", "0" * (-d - 1) + head
        return sign + integer + ("." + fraction if fraction else "")
    mantissa = head[0] + ("." + head[1:] if len(head) > 1 else "")
    return f"{sign}{mantissa}E{d}"


def scaled_whole(hex_text, decimals):
    """(kind, negative, W): W = |value| * 10**decimals rounded half up on the 18 digits."""
    kind, negative, m, e = decode(hex_text)
    if kind != "finite":
        return kind, negative, 0
    n, d = eighteen_digits(m, e)
    # The 18 digits as an integer count of 10**(d - 17); move them to 10**-decimals.
    places = d - 17 + decimals
    if places >= 0:
        return kind, negative, n * power_of_ten(places)
    unit = power_of_ten(-places)
    whole, rest = divmod(n, unit)
    if 2 * rest >= unit:
        whole += 1
    return kind, negative, whole


def fixed2(hex_text):
    kind, negative, whole = scaled_whole(hex_text, 2)
    if kind in ("inf", "nan"):
        return special_text(kind, negative)
    sign = "-" if negative and whole else ""
    return f"{sign}{whole // 100}.{whole % 100:02d}"


def grouped(hex_text, suffix=" MB"):
    kind, negative, whole = scaled_whole(hex_text, 0)
    if kind in ("inf", "nan"):
        return special_text(kind, negative) + suffix
    if whole == 0:
        return suffix
    sign = "-" if negative else ""
    return sign + f"{whole:,}" + suffix


def fixed11(hex_text):
    kind, negative, whole = scaled_whole(hex_text, 8)
    if kind in ("inf", "nan"):
        text = special_text(kind, negative)
    else:
        sign = "-" if negative and kind == "finite" else ""
        text = f"{sign}{whole // 10**8}.{whole % 10**8:08d}"
    return text.rjust(11)


FORMS = {"general": general, "fixed2": fixed2, "grouped": grouped, "fixed11": fixed11}
