// The listing's lines, built from what the passes left and the source they read.
#include "assembler/pipeline/listing_views.h"

#include "assembler/intake/source_views.h"
#include "assembler/pipeline/basic_data.h"
#include "machine/assembly_listing.h"
#include "platform/text_trim.h"

#include <algorithm>
#include <utility>

QStringList EditedRowsOfLines(TBasicData& bd, int editorLines)
{
    QStringList rows;
    rows.reserve(std::max(editorLines, 0));
    for (int i = 0; i < editorLines; ++i) {
        const QString* row = i <= TBasicData::kMaxPSc4Row ? bd.GetPSc4(i) : nullptr;
        rows.append(row ? *row : QString());
    }
    return rows;
}

void BuildSourceViews(AssemblyListing& listing, const QStringList& editorLines)
{
    QStringList dspLines;
    RemoveSpaceBeforeComma(listing.BdLines(), dspLines);
    // A line the assembler rebuilt replaces its edited row; the others keep a blank.
    const QStringList& rebuilt = listing.LineTexts();
    const qsizetype n = std::min(rebuilt.size(), dspLines.size());
    for (qsizetype i = 0; i < n; ++i) {
        QString text = trimRightBlanks(rebuilt[i]);
        if (!text.isEmpty())
            dspLines[i] = std::move(text);
    }
    QStringList spans;
    MergeMemoAndDspLines(editorLines, dspLines, spans);
    listing.SetSourceViews(std::move(dspLines), std::move(spans));
}
