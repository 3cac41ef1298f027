// The flag rules, shifts and conditional jumps, which the step executor and
// the fast loops share.
#include "machine/comet2.h"

#include "machine/word_bits.h"

#include <algorithm>

using namespace wordbits;

// FR packs the two flags as SF*2 + ZF, so -5 gives FR 2, 0 gives FR 1 and 7 gives FR 0.
void comet2::SetCompareFlags(int value)
{
    OF = 0;
    SF = value < 0 ? 1 : 0;
    ZF = value == 0 ? 1 : 0;
    FR = SF * 2 + ZF;
}

void comet2::SetArithFlags(int result)
{
    // OF is set when the unbounded sum leaves the signed 16-bit range: 32767 + 1 = 32768 sets OF
    // and SF and clears ZF. FR is left as it was.
    OF = result < -32768 || result > 32767 ? 1 : 0;
    SF = bit(result, 15);
    ZF = u16(result) == 0 ? 1 : 0;
}

void comet2::SetLogicalFlags(int result)
{
    // Here the range is the unsigned one: 65535 + 1 = 65536 sets OF, and its low 16 bits are 0, so
    // ZF is set.
    OF = result < 0 || result > 65535 ? 1 : 0;
    SF = bit(result, 15);
    ZF = u16(result) == 0 ? 1 : 0;
}

void comet2::SetShiftResultFlags(int word)
{
    SF = bit(word, 15);
    ZF = u16(word) == 0 ? 1 : 0;
}

void comet2::ExecLogical(int op, int r, int operand)
{
    // A kind of 2 or 3 gives XOR. The compare flags clear OF.
    const int kind = op & 0x03;
    const int value = kind == 0 ? GR[r] & operand : kind == 1 ? GR[r] | operand : GR[r] ^ operand;
    GR[r] = wordbits::s16(value);
    SetCompareFlags(GR[r]);
}

void comet2::ExecCPAReg()
{
    // Compares the low 16 bits of GR[R1] and GR[R2] as signed words, so #FFFF (-1) is below 1.
    const int d = s16(GR[R1]) - s16(GR[R2]);
    OF = 0;
    if (d == 0) {
        FR = 1;
        SF = 0;
        ZF = 1;
    } else if (d < 0) {
        FR = 2;
        SF = 1;
        ZF = 0;
    } else {
        FR = 0;
        SF = 0;
        ZF = 0;
    }
    PR += 1;
}

void comet2::ExecSLA(int r, int n)
{
    const int a = u16(GR[r]);
    // Capping n at 16 keeps the shift within the width of an int.
    const int k = std::min(n, 16);
    const int result = (a & 0x8000) | static_cast<int>((static_cast<unsigned>(a) << k) & 0x7FFFu);
    GR[r] = s16(result);
    SF = bit(a, 15);
    ZF = result == 0 ? 1 : 0;
    // OF is the last bit shifted out of the 15 value bits: #4001 shifted by 1 gives #0002 with OF
    // 1, and the sign bit stays.
    OF = n >= 1 && n <= 15 ? bit(a, 15 - n) : 0;
    PR += 1;
}

void comet2::ExecSRA(int r, int n)
{
    const int a = u16(GR[r]);
    const int k = std::min(n, 16);
    // The shift fills with copies of the sign bit, so #8003 shifted by 1 gives #C001, and OF takes
    // the old bit 0 (1).
    const int result = s16(a) >> k;
    GR[r] = result;
    SF = bit(a, 15);
    ZF = result == 0 ? 1 : 0;
    OF = n >= 1 ? bit(a, k - 1) : 0;
    PR += 1;
}

void comet2::ShiftEverythingOut(int r)
{
    GR[r] = 0;
    OF = 0;
    SF = 0;
    ZF = 1;
}

void comet2::ExecSLL(int r, int n)
{
    const int a = u16(GR[r]);
    if (n >= 17) {
        ShiftEverythingOut(r);
    } else {
        // OF is the last bit to leave the 16-bit word: #8001 shifted by 1 sets OF and leaves
        // #0002.
        OF = n >= 1 ? bit(a, 16 - n) : 0;
        const int w = static_cast<int>(static_cast<unsigned>(a) << n);
        SetShiftResultFlags(w);
        GR[r] = u16(w);
    }
    PR += 1;
}

void comet2::ExecSRL(int r, int n)
{
    const int a = u16(GR[r]);
    if (n >= 17) {
        ShiftEverythingOut(r);
    } else {
        OF = n >= 1 ? bit(a, n - 1) : 0;
        const int w = a >> n;
        SetShiftResultFlags(w);
        GR[r] = s16(w);
    }
    PR += 1;
}

void comet2::ExecJMI()
{
    PR = SF == 1 ? adrEf : PR + 1;
}

void comet2::ExecJPL()
{
    // Jumps only on a positive value, which means neither SF nor ZF is set.
    PR = SF == 0 && ZF == 0 ? adrEf : PR + 1;
}

void comet2::ExecJZE()
{
    PR = ZF == 1 ? adrEf : PR + 1;
}
