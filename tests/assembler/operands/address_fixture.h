// A fixture holding a file's programs laid out as the earlier passes leave them.
#pragma once

#include "assembler/checks/line_checks_fixture.h"

#include <QString>
#include <vector>

// Programs of a file laid out from line 0 as the earlier passes leave them:
// each line's label, opcode and operand slots, its word count, the START,
// def and END lines, the program names, and the load addresses with every
// line's placed address.
class AddressTest : public LineChecksTest {
public:
    // A source line "LABEL OPCODE OPERANDS" and the words the encoders gave it.
    struct Src {
        QString text;
        int words;
    };
    struct Prg {
        std::vector<Src> lines; // START first, END last
        int load = 0;
    };

    // A program of a START line, the given code lines, RET and END.
    static Prg program(const QString& name, const std::vector<Src>& code, int load = 0)
    {
        using namespace Qt::StringLiterals;
        std::vector<Src> lines{{name + u" START"_s, 1}};
        lines.insert(lines.end(), code.begin(), code.end());
        lines.push_back({u" RET"_s, 1});
        lines.push_back({u" END"_s, 0});
        return {lines, load};
    }

protected:
    void layOut(const std::vector<Prg>& programs)
    {
        std::vector<std::pair<int, int>> bounds;
        int line = 0;
        for (const Prg& prg : programs) {
            const int start = line;
            for (const Src& src : prg.lines) {
                setSource(line, src.text);
                cs().word_kazu[line] = src.words;
                ++line;
            }
            bounds.emplace_back(start, line - 1);
        }
        setPrograms(bounds);
        for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
            const auto [start, end] = bounds[p];
            int def = end;
            for (int l = start + 1; l < end; ++l) {
                if (cs().Opcode[l] == u"DC" || cs().Opcode[l] == u"DS") {
                    def = l;
                    break;
                }
            }
            cs().DefLine[p] = def;
            bd().SetDefLine(p, def);
            const QString name = cs().Label[start];
            bd().PrgName[p] = name;
            bd().SetPrgNameLine(p, start);
            pt().Record(p).PrgNameH = name;
            labels.resize(line);
            for (int l = start; l <= end; ++l)
                labels[l] = cs().Label[l];
            setLoad(p, programs[p].load);
        }
    }

    // Program p placed at load: its start address and every line's first word.
    static void setLoad(int p, int load)
    {
        bd().AbAdrAtStart[p] = load;
        pt().Record(p).AbAdr = load;
        const int s = cs().GetStartLine(p);
        cs().SetLabelAbAdrOfLine(s, load);
        int address = load;
        for (int l = s; l <= cs().GetEndLine(p); ++l) {
            pt().SetLineAbAdr(address, l);
            address += cs().word_kazu[l];
        }
    }

    // The program under examination, in both tables, as the driver sets it.
    static void examine(int p)
    {
        cs().SetPrgNrAtPresent(p);
        bd().SetPrgNrAtPresent(p);
    }

    // Programs after `last` have no labels yet, as in the first run of the
    // checks over the file; -1 hides them all.
    void showLabelsUpTo(int last)
    {
        for (int l = 0; l < static_cast<int>(labels.size()); ++l) {
            // END lines belong to no program and carry no label.
            const bool shown = bd().GetPrgNrAtLine(l) <= last;
            cs().Label[l] = shown ? labels[l] : QString();
        }
    }

    // Whether block stands in messages as consecutive lines.
    static bool hasBlock(const QStringList& messages, const QStringList& block)
    {
        if (block.isEmpty())
            return true;
        for (qsizetype i = 0; i + block.size() <= messages.size(); ++i)
            if (messages.mid(i, block.size()) == block)
                return true;
        return false;
    }

    std::vector<QString> labels;
};
