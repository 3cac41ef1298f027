// Tests of reading a text file in pieces, with encoding detection and stopping early.
#include "platform/text_pieces.h"
#include "support/kana_shift_jis.h"
#include "support/qt_print.h"
#include "support/special_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

struct PieceRead {
    bool ok = false;
    int begins = 0;
    int takes = 0;
    TextEncoding encoding = TextEncoding::Utf8;
    QString text; // what came after the last begin
};

PieceRead readInPieces(const QString& path, qsizetype pieceBytes, int takesWanted = -1)
{
    PieceRead read;
    TextPieceSink sink;
    sink.begin = [&](TextEncoding encoding) {
        ++read.begins;
        read.encoding = encoding;
        read.text.clear();
    };
    sink.take = [&](QStringView text) {
        ++read.takes;
        read.text += text;
        return takesWanted < 0 || read.takes < takesWanted;
    };
    Reason error;
    read.ok = readTextPieces(path, sink, &error, pieceBytes);
    return read;
}

class TextPiecesTest : public ::testing::Test {
protected:
    void put(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Every piece size from one byte up, so that each character boundary and each cut-off
    // character falls on a piece's end somewhere.
    void expectSameAsWholeRead(const QByteArray& bytes, const std::string& name)
    {
        put(bytes);
        const DecodedText whole = decodeText(bytes);
        for (qsizetype piece : {1, 2, 3, 4, 5, 7, 64}) {
            const PieceRead read = readInPieces(path, piece);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.text, whole.text) << name << ", pieces of " << piece;
            EXPECT_EQ(read.encoding, whole.encoding) << name << ", pieces of " << piece;
        }
    }

    QTemporaryDir dir;
    QString path = dir.filePath(u"piece.txt"_s);
};

TEST_F(TextPiecesTest, JoinedPiecesAreTheWholeDecodedText)
{
    const QString japanese = u"MAIN\tSTART\r\n; 図形の面積 \U0001F600\r\n\tRET\n\tEND"_s;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"UTF-8", encodeText(japanese, TextEncoding::Utf8)},
        {"UTF-8 with a mark", encodeText(japanese, TextEncoding::Utf8Bom)},
        {"UTF-8 mark and a second one in the text",
         encodeText(u"\uFEFFa"_s, TextEncoding::Utf8Bom)},
        {"UTF-16LE", encodeText(japanese, TextEncoding::Utf16LE)},
        {"UTF-16BE", encodeText(japanese, TextEncoding::Utf16BE)},
        {"UTF-16LE cut inside a unit", encodeText(japanese, TextEncoding::Utf16LE).chopped(1)},
        {"UTF-16LE without a mark", encodeText(japanese, TextEncoding::Utf16LEUnmarked)},
        {"UTF-16BE without a mark", encodeText(japanese, TextEncoding::Utf16BEUnmarked)},
        {"UTF-16LE without a mark, longer than the bytes that tell it",
         encodeText(japanese.repeated(200), TextEncoding::Utf16LEUnmarked)},
        {"UTF-16LE without a mark, mostly Japanese, a pair cut where that is told",
         encodeText(u"; 説明\r\n"_s + QString(2041, u'合') + u"\U00020BB7\r\n"_s,
                    TextEncoding::Utf16LEUnmarked)},
        {"Shift_JIS", encodeText(u"; 図形の面積 ｱｲｳ\r\nLAD GR1,0\r\n"_s, TextEncoding::ShiftJis)},
        {"Shift_JIS ending in a lead byte", QByteArray("ab\x90\x7D\x8C", 5)},
        {"Shift_JIS whose half-width kana read as UTF-8", kKanaAndKanjiShiftJis},
        {"UTF-8 until its last byte", encodeText(japanese, TextEncoding::Utf8) + '\xFF'},
        {"UTF-8 with a line of Shift_JIS in it",
         encodeText(japanese, TextEncoding::Utf8) + "\n" +
             encodeText(u"; 図形の面積\n"_s, TextEncoding::ShiftJis) +
             encodeText(japanese, TextEncoding::Utf8)},
        {"a mark cut off", QByteArray("\xEF\xBB", 2)},
    };
    for (const auto& c : cases)
        expectSameAsWholeRead(c.bytes, c.name);
}

TEST_F(TextPiecesTest, JoinedPiecesAreTheWholeDecodedTextForAnyBytes)
{
    // Bytes that begin, continue, break and end characters of the three encodings.
    const char alphabet[] = {'\n',   '\r',   'A',    '\0',   '\x3F', '\x40', '\x7F', '\x80',
                             '\x81', '\x82', '\x9F', '\xA0', '\xBB', '\xBF', '\xC2', '\xD8',
                             '\xDF', '\xE3', '\xEF', '\xF0', '\xFC', '\xFD', '\xFE', '\xFF'};
    const QByteArray marks[] = {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE"),
                                QByteArray("\xFE\xFF")};
    std::mt19937 random(2024);
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes = marks[i % 4];
        const int length = int(random() % 24);
        for (int k = 0; k < length; ++k)
            bytes += alphabet[random() % sizeof alphabet];
        expectSameAsWholeRead(bytes, bytes.toHex(' ').toStdString());
        if (HasFailure())
            return;
    }
}

TEST_F(TextPiecesTest, AMarkedFileStopsWhenTheReaderHasEnough)
{
    put(encodeText(u"abcdefgh"_s, TextEncoding::Utf8Bom));
    const PieceRead read = readInPieces(path, 2, 1);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.takes, 1);
    EXPECT_EQ(read.begins, 1);
}

TEST_F(TextPiecesTest, AnUnmarkedFileStartsOverAsShiftJisWhenALaterByteIsNotUtf8)
{
    // Valid UTF-8 up to the last byte, which shows it is Shift_JIS; the reader had enough
    // after its first piece.
    const QByteArray bytes = QByteArray("MAIN\tSTART\n\x90\x7D", 13);
    put(bytes);
    const PieceRead read = readInPieces(path, 3, 1);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.begins, 2);
    EXPECT_EQ(read.encoding, TextEncoding::ShiftJis);
    EXPECT_FALSE(read.text.isEmpty());
    EXPECT_TRUE(decodeText(bytes).text.startsWith(read.text)) << read.text.toStdString();
}

// A FIFO or a device is no text file: refused at once, never waited on or read without end.
TEST_F(TextPiecesTest, AnythingButARegularFileIsAnError)
{
    for (const SpecialFile& c : fifoAndDevice()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(u"special.txt"_s);
        QFile::remove(path);
        c.make(path);
        int takes = 0;
        TextPieceSink sink;
        sink.take = [&takes](QStringView) { return ++takes < 4; };
        Reason error;
        EXPECT_FALSE(readTextPieces(path, sink, &error, 4));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(takes, 0);
    }
}

// A file that holds more than it tells is read up to the bound and no further, with the reason
// of a file too large: one of the system's that tells a size of 0 and never ends, and one that
// grows while it is read (each piece the reader takes adds to it).
TEST_F(TextPiecesTest, AFileIsReadUpToTheBoundWhateverItTells)
{
    constexpr qint64 kBound = 16384;
    const QString endless = dir.filePath(u"endless.txt"_s);
    makeEndlessSystemFile(endless);
    // Past the first bytes that tell the encoding, so that pieces are taken while it is read.
    put(QByteArray("\tNOP\n").repeated(1000));
    struct Case {
        const char* name;
        QString path;
        bool grows;
    };
    const Case cases[] = {
        {"a file of the system's without end", endless, false},
        {"a file growing while it is read", path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile growing(path);
        ASSERT_TRUE(growing.open(QIODevice::Append));
        TextPieceSink sink;
        sink.take = [&](QStringView) {
            if (c.grows) {
                growing.write(QByteArray("\tNOP\n").repeated(100));
                growing.flush();
            }
            return true;
        };
        const qint64 before = bytesReadByProcess();
        ASSERT_GE(before, 0);
        Reason error;
        EXPECT_FALSE(readTextPieces(c.path, sink, &error, 512, kBound));
        EXPECT_LT(bytesReadByProcess() - before, 2 * kBound);
        EXPECT_EQ(error.english, u"The file is too large: more than 16384 bytes."_s);
        EXPECT_TRUE(error.tooLarge);
    }
}

TEST_F(TextPiecesTest, AFileThatCannotBeOpenedIsAnError)
{
    TextPieceSink sink;
    sink.take = [](QStringView) { return true; };
    Reason error;
    EXPECT_FALSE(readTextPieces(dir.filePath(u"missing.txt"_s), sink, &error, 4));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
