// The words a program needs, against the memory of the simulated machine.

#include "assembler/checks/same_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "foundation/limits.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Words of the macro expansions, which the encoders do not count per line.
constexpr int kInOutWords = 12;
// These sizes are used only for a row whose encoder count lies outside 0..2.
constexpr int kRpushWords = 14;
constexpr int kRpopWords = 7;
// What a 16-bit address can reach, against the simulated memory.
constexpr qint64 kAddressWords = 65536;

} // namespace

// Adds up the words of the instruction rows, then the DC/DS and literal words, and hands the total
// to CkMaxMemoryMsg, whose 0, 1 or 2 it returns. A row with an unknown count gets one error and
// adds no words.
int CorrectScode::CkMaxMemory(int p)
{
    const PrgLines lines = linesOf(p);
    // 64 bits: the DC/DS count comes from the source and the sum must not wrap.
    qint64 total = 0;
    // The rows run from START up to, but not including, the def line. A negative start is read as
    // 0, and rows at or past kLineSlots are never read. If def is at or before start, only the
    // data and literal words count.
    const int last = std::min(lines.def, kLineSlots);
    for (int i = std::max(lines.start, 0); i < last; ++i) {
        const QString& op = Opcode[i];
        // IN and OUT take the fixed size before their encoder count is read, whatever that count
        // holds.
        if (sameText(op, u"IN") || sameText(op, u"OUT")) {
            total += kInOutWords;
            continue;
        }
        const int words = word_kazu[i];
        // Example: a row counted 2 adds 2, while a row counted 5 adds 14 only if its opcode is
        // RPUSH.
        if (words >= 0 && words <= 2) {
            total += words;
        } else if (sameText(op, u"RPUSH")) {
            total += kRpushWords;
        } else if (sameText(op, u"RPOP")) {
            total += kRpopWords;
        } else {
            // An internal error: the same English text whatever the language.
            mslMsg.append(ErrorHeadE + LineWordE + QString::number(i + 1));
            mslMsg.append(Indent + u"Unknown error in CorrectScode::CkMaxMemory( );  "_s);
            ErrorKazu += 1;
        }
    }
    // The cast widens the sum to 64 bits before the two int counts are added.
    total += static_cast<qint64>(DcWordKazu) + LiteWordKazu;
    return CkMaxMemoryMsg(total, lines.def);
}

// Returns 0 when words fit in kMemoryWords, 2 when they exceed it but stay within 65536, and 1
// past 65536. Each nonzero result adds one error.
int CorrectScode::CkMaxMemoryMsg(qint64 words, int line)
{
    if (words <= kMemoryWords)
        return 0;
    // line is the def line, shown 1-based; it is widened first so that adding 1 cannot overflow
    // int.
    const QString n = QString::number(static_cast<qint64>(line) + 1);
    const QString c = QString::number(words);
    if (words <= kAddressWords) {
        const QString limit = QString::number(kMemoryWords);
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + u"Your reserved memory is "_s +
                          c + u" words in size. "_s);
            mslMsg.append(Indent + u"This simulator provides you with only "_s + limit +
                          u" words in memory for the sake of simplicity."_s);
            mslMsg.append(Indent +
                          u"Decrease the size of your reserved memory in your programme."_s);
            mslMsg.append(Indent + u"Example:   DATA DS 3900 --> DATA DS 500"_s);
            mslMsg.append(Indent + u"           LIME DC 3900 --> LIM DC 500"_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ + u"あなたのプログラムが必要とする"_s);
            mslMsg.append(Indent + u"全メモリ数は "_s + c + u" 個です。 "_s);
            mslMsg.append(Indent + u"しかし、このシミレータで用意されている全メモリ数は "_s +
                          limit +
                          u" 個（パソコンのメモリの節約のため ）なので制限をこえています。"_s);
            mslMsg.append(u"プログラムで確保するメモリの数を削減してください。"_s);
            mslMsg.append(u"たとえば、 DATA DS 3900 を DATA DS 500 に、そして"_s);
            mslMsg.append(u"LIM DC 3900  を  LIM DC 500 に書き直す、などです。"_s);
        }
        ErrorKazu += 1;
        return 2;
    }
    // Beyond 65536 words no 16-bit address reaches the data, so a different message and result 1
    // follow.
    if (GetEnglishFlag()) {
        mslMsg.append(ErrorHeadE + LineWordE + n);
        mslMsg.append(Indent + u"Your reserved memories are "_s + c + u" words."_s);
        mslMsg.append(Indent +
                      u"The comet2 cannot reserve more than 65536 words in memory area."_s);
        mslMsg.append(Indent + u"Because the comet2 is a 16-bit machine."_s);
    } else {
        mslMsg.append(ErrorHeadJ + n + LineWordJ);
        mslMsg.append(Indent + u"必要な全メモリ数は "_s + c + u" 個です。 "_s);
        mslMsg.append(Indent + u"65536 個を超えるメモリ領域は確保できない。 "_s);
    }
    ErrorKazu += 1;
    return 1;
}
