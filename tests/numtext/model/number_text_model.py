#!/usr/bin/env python3
"""An independent model of the number text rules, in exact rational arithmetic.

Every extended operation is computed exactly with fractions and rounded once to
64 significant bits, ties to even, with gradual underflow. The decimal form, the
two formats and the parse follow their numbered steps. Run with the path of the
numtext_model_driver program: random values and texts go through both, and any
difference is printed and fails the run.

    number_text_model.py DRIVER [SEED] [COUNT]
"""

import random
import struct
import subprocess
import sys
from fractions import Fraction

BIAS = 16383
SUBNORMAL_QUANTUM = Fraction(2) ** -16445
INFINITY_SIGNIFICAND = 1 << 63
DEFAULT_NAN = (0xFFFF, 0xC000000000000000)

# --- The extended format: (signExponent, significand) <-> sign and fraction ---


def decode(bits):
    """('num', negative, magnitude), ('inf', negative) or ('nan',)."""
    sign_exponent, significand = bits
    negative = bool(sign_exponent & 0x8000)
    field = sign_exponent & 0x7FFF
    if field == 0x7FFF:
        return ('inf', negative) if significand == INFINITY_SIGNIFICAND else ('nan',)
    if field != 0 and significand >> 63 == 0:
        return ('nan',)  # an unnormal: the x87 refuses it
    if field == 0:
        return ('num', negative, significand * SUBNORMAL_QUANTUM)
    return ('num', negative, significand * Fraction(2) ** (field - BIAS - 63))


def round_half_even(x):
    whole = x.numerator // x.denominator
    rest = x - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole


def floor_log2(x):
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    if Fraction(2) ** (e + 1) <= x:
        e += 1
    return e


def encode(negative, magnitude, flags):
    """The extended value nearest sign·magnitude; records 'overflow'."""
    sign = 0x8000 if negative else 0
    if magnitude == 0:
        return (sign, 0)
    e = floor_log2(magnitude)
    if e < -16382:
        q = round_half_even(magnitude / SUBNORMAL_QUANTUM)
        return (sign | 1, q) if q == 1 << 63 else (sign, q)
    q = round_half_even(magnitude / Fraction(2) ** (e - 63))
    if q == 1 << 64:
        q >>= 1
        e += 1
    if e + BIAS >= 0x7FFF:
        flags.add('overflow')
        return (sign | 0x7FFF, INFINITY_SIGNIFICAND)
    return (sign | (e + BIAS), q)


def infinity(negative):
    return ((0x8000 if negative else 0) | 0x7FFF, INFINITY_SIGNIFICAND)


def multiply(a, b, flags):
    x, y = decode(a), decode(b)
    negative = x[1] != y[1]
    if x[0] == 'inf' or y[0] == 'inf':
        if (x[0] == 'num' and x[2] == 0) or (y[0] == 'num' and y[2] == 0):
            flags.add('invalid')
            return DEFAULT_NAN
        return infinity(negative)
    return encode(negative, x[2] * y[2], flags)


def divide(a, b, flags):
    x, y = decode(a), decode(b)
    negative = x[1] != y[1]
    if x[0] == 'inf':
        return infinity(negative)  # the divisors here are finite powers of ten
    if y[0] == 'inf':
        return ((0x8000 if negative else 0), 0)
    return encode(negative, x[2] / y[2], flags)


def add_non_negative(a, b, flags):
    x, y = decode(a), decode(b)
    if x[0] == 'inf' or y[0] == 'inf':
        return infinity(False)
    return encode(False, x[2] + y[2], flags)


def round_to_integer(a):
    x = decode(a)
    return encode(x[1], Fraction(round_half_even(x[2])), set())


def integer_of(a):
    x = decode(a)
    assert x[2].denominator == 1
    return x[2].numerator


def nearest_power_of_ten(k):
    return encode(False, Fraction(10) ** k, set())


SMALL = [nearest_power_of_ten(a) for a in range(32)]
MIDDLE = [nearest_power_of_ten(32 * b) for b in range(1, 16)]
LARGE = [nearest_power_of_ten(512 * c) for c in range(1, 10)]
TEN = SMALL[1]

# --- Scaling, decimal form, formats, parse ---


def scale(x, n, flags):
    if n == 0:
        return x
    if n >= 5120:
        flags.add('overflow')
        return infinity(False)
    if n <= -5120:
        return (0, 0)
    a, b, c = abs(n) % 32, abs(n) // 32 % 16, abs(n) // 512
    step = multiply if n > 0 else divide
    x = step(x, SMALL[a], flags)
    if b:
        x = step(x, MIDDLE[b - 1], flags)
    if c:
        x = step(x, LARGE[c - 1], flags)
    return x


ZERO_FORM = ('num', False, 0, '')


def decimal_form(bits, precision, decimal_limit):
    value = decode(bits)
    if value[0] != 'num':
        return value
    field = bits[0] & 0x7FFF
    if field == 0:
        return ZERO_FORM
    n = (field - BIAS) * 19728 // 65536 + 1
    magnitude = (field, bits[1])

    def scaled(n):
        return round_to_integer(scale(magnitude, 18 - n, set()))

    s = scaled(n)
    if integer_of(s) < 10 ** 17:
        n -= 1
        s = scaled(n)
    if integer_of(s) >= 10 ** 18:
        s = round_to_integer(divide(s, TEN, set()))
        n += 1
    raw = str(integer_of(s))
    assert len(raw) == 18, raw
    k = precision if decimal_limit is None else n + decimal_limit
    if k < 0:
        return ZERO_FORM
    k = min(k, precision)
    digits = raw[:k]
    if k < 18 and raw[k] >= '5':
        if digits == '9' * k:  # includes k = 0
            digits, n = '1', n + 1
        else:
            digits = str(int(digits) + 1).zfill(k)
    digits = digits.rstrip('0')
    if not digits:
        return ZERO_FORM
    return ('num', value[1], n, digits)


def special_text(form):
    if form[0] == 'inf':
        return '-INF' if form[1] else 'INF'
    return 'NAN'


def scientific(negative, n, digits, separator):
    text = ('-' if negative else '') + digits[0]
    if len(digits) > 1:
        text += separator + digits[1:]
    return text + 'E' + str(n - 1)


def format_number(bits, separator='.'):
    form = decimal_form(bits, 15, None)
    if form[0] != 'num':
        return special_text(form)
    _, negative, n, digits = form
    if not digits:
        return '0'
    if n > 15 or n < -3:
        return scientific(negative, n, digits, separator)
    sign = '-' if negative else ''
    if n >= 1:
        if len(digits) <= n:
            return sign + digits + '0' * (n - len(digits))
        return sign + digits[:n] + separator + digits[n:]
    return sign + '0' + separator + '0' * -n + digits


def format_two_decimals(bits, separator='.'):
    form = decimal_form(bits, 18, 2)
    if form[0] != 'num':
        return special_text(form)
    _, negative, n, digits = form
    if n > 18:
        return scientific(negative, n, digits, separator)
    text = ('-' if negative else '')
    text += '0' if n <= 0 else (digits[:n] + '0' * max(0, n - len(digits)))
    if n < 0:
        zeros = min(-n, 2)
        decimals = '0' * zeros + digits[:2 - zeros]
    else:
        decimals = digits[n:n + 2]
    return text + separator + decimals.ljust(2, '0')


def parse_number(text, separator='.'):
    """The value's bits, or None when the parse fails."""
    i, end = 0, len(text)

    def take_digits():
        nonlocal i
        start = i
        while i < end and text[i] in '0123456789':
            i += 1
        return text[start:i]

    while i < end and text[i] == ' ':
        i += 1
    negative = False
    if i < end and text[i] in '+-':
        negative = text[i] == '-'
        i += 1
    integer_digits = take_digits()
    fraction_digits = ''
    has_separator = i < end and text[i] == separator
    if has_separator:
        i += 1
        fraction_digits = take_digits()
    if not integer_digits and not has_separator:
        return None
    exponent = 0
    if i < end and text[i] in 'Ee':
        i += 1
        exponent_negative = False
        if i < end and text[i] in '+-':
            exponent_negative = text[i] == '-'
            i += 1
        while exponent < 500 and i < end and text[i] in '0123456789':
            exponent = exponent * 10 + int(text[i])
            i += 1
        if exponent_negative:
            exponent = -exponent
    while i < end and text[i] == ' ':
        i += 1
    if i != end:
        return None
    flags = set()
    m = (0, 0)
    for digit in integer_digits + fraction_digits:
        m = multiply(m, TEN, flags)
        m = add_non_negative(m, encode(False, Fraction(int(digit)), set()), flags)
    value = scale(m, exponent - len(fraction_digits), flags)
    if negative:
        value = (value[0] ^ 0x8000, value[1])
    if flags & {'overflow', 'invalid'}:
        return None
    return value


# --- Random inputs, run through the driver and compared ---


def random_values(rng, count):
    values = []
    while len(values) < count:
        kind = rng.random()
        if kind < 0.3:  # a double, widened
            bits = rng.getrandbits(64)
            if (bits >> 52) & 0x7FF == 0x7FF:
                continue
            x = struct.unpack('<d', struct.pack('<Q', bits))[0]
            values.append(encode(bits >> 63 == 1, abs(Fraction(x)), set()))
        elif kind < 0.5:  # any 80-bit pattern
            values.append((rng.getrandbits(16), rng.getrandbits(64)))
        else:  # a few steps from a decimal tie or from a power of ten
            if kind < 0.8:
                k = rng.randint(1, 20)
                exact = (rng.randint(10 ** (k - 1), 10 ** k - 1) * 10 + 5) * Fraction(10) ** rng.randint(-60, 60)
            else:
                exact = Fraction(10) ** rng.randint(-4950, 4932)
            sign_exponent, significand = encode(rng.random() < 0.5, exact, set())
            if sign_exponent & 0x7FFF in (0, 0x7FFF):
                continue
            significand = min(max(significand + rng.randint(-3, 3), 1 << 63), (1 << 64) - 1)
            values.append((sign_exponent, significand))
    return values


def random_texts(rng, count):
    texts = []
    for _ in range(count):
        kind = rng.random()
        if kind < 0.4:
            texts.append(''.join(rng.choice(' +-.eE0123456789\t,') for _ in range(rng.randint(0, 8))))
        elif kind < 0.8:
            digits = lambda: ''.join(rng.choice('0123456789') for _ in range(rng.randint(0, 25)))
            text = rng.choice(['', '-', '+', ' ']) + digits() + rng.choice(['', '.']) + digits()
            if rng.random() < 0.7:
                text += rng.choice('eE') + rng.choice(['', '-', '+']) + str(rng.randint(0, 6000))
            texts.append(text)
        else:
            mantissa = ''.join(rng.choice('0123456789') for _ in range(rng.randint(0, 30)))
            texts.append('%d.%sE%s%d' % (rng.randint(1, 9), mantissa, rng.choice(['', '-']), rng.randint(4900, 4999)))
    return texts


def main():
    driver = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    rng = random.Random(seed)
    values = random_values(rng, count)
    texts = random_texts(rng, count)
    request = ''.join('F %X %X\n' % v for v in values)
    request += ''.join('P %s\n' % (t.encode().hex() or '-') for t in texts)
    answer = subprocess.run([driver], input=request, capture_output=True, text=True, check=True).stdout.splitlines()
    expected = ['%s %s' % (format_number(v), format_two_decimals(v)) for v in values]
    for text in texts:
        bits = parse_number(text)
        expected.append('fails' if bits is None else '%04X %016X' % bits)
    questions = ['format %04X %016X' % v for v in values] + ['parse %r' % t for t in texts]
    mismatches = [(q, got, want) for q, got, want in zip(questions, answer, expected) if got != want]
    if len(answer) != len(expected):
        mismatches.append(('answer count', str(len(answer)), str(len(expected))))
    for question, got, want in mismatches[:20]:
        print('%s: program gives %r, model %r' % (question, got, want))
    print('%d values, %d texts, %d differences' % (len(values), len(texts), len(mismatches)))
    return 1 if mismatches else 0


if __name__ == '__main__':
    sys.exit(main())
