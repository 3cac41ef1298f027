// The register-to-register form, and the memory display's text of such a line.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/assembly_listing.h"

#include <QVarLengthArray>

using namespace Qt::StringLiterals;

// Nothing may follow the second register of an r1,r2 line.
int CorrectScode::r2(int line)
{
    if (IsLineIndex(line))
        Oprnd[line][4].clear();
    return 0;
}

// The memory display shows an r1,r2 line as label, mnemonic and the two
// registers only, whatever else the source line held.
int CorrectScode::MakeLineText(int line, const QString& op)
{
    if (!IsLineIndex(line))
        return 0;
    Oprnd[line][3].clear();
    QStringView label = Label[line];
    while (!label.isEmpty() && label.back().unicode() <= u' ')
        label.chop(1);
    const QString& r1 = Oprnd[line][1];
    const QString& r2 = Oprnd[line][2];
    // Built on the stack and compared first: the checks run again for each
    // program at link time, when the line holds this text already.
    QVarLengthArray<QChar, 128> text;
    text.reserve(label.size() + op.size() + r1.size() + r2.size() + 3);
    text.append(label.data(), label.size());
    text.append(QChar(u' '));
    text.append(op.constData(), op.size());
    text.append(QChar(u' '));
    text.append(r1.constData(), r1.size());
    text.append(QChar(u','));
    text.append(r2.constData(), r2.size());
    while (!text.isEmpty() && text.back().unicode() <= u' ')
        text.removeLast();
    const QStringView built(text.constData(), text.size());
    // The list has one entry per editor line; a line past the editor has none to replace.
    writableAssemblyListing().SetLineText(line, built);
    return 0;
}

// The caller counts the error: this only explains it.
void CorrectScode::DspShiftFormatMsg(int line, const QString& op)
{
    const bool english = GetEnglishFlag();
    const QString head = finding::Head(*this, english, finding::Kind::Error, line);
    if (english)
        finding::Append(
            *this, head,
            {op + u" does not take a format of \""_s + op + u" r1,r2\"."_s,
             op + u" opcode takes a format of "_s + op + u" r,adr or "_s + op + u" r,adr,x."_s});
    else
        finding::Append(
            *this, head,
            {op + u" 命令は "_s + op + u" r1,r2 形式をとらない。"_s,
             op + u" 命令は "_s + op + u" r,adr または "_s + op + u" r,adr,x の形式をとる。"_s});
}
