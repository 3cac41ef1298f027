// Tests that every file dialog and print dialog of the program is made in the one place that
// bounds where it may look (file_commands/file_dialogs): a source that makes one elsewhere, today's
// or a later one, fails here.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kOnePlace = u"src/window/file_commands/file_dialogs.cpp"_s;

// A dialog of Qt that lists folders, or the model through which it lists them, made: by new or
// a smart pointer's maker, as a value or a temporary, by a static call, or as a base.
const QRegularExpression kMade(
    uR"((new\s+|make_unique\s*<\s*|make_shared\s*<\s*)(QFileDialog|QPrintDialog|QFileSystemModel)\b)"
    uR"(|\b(QFileDialog|QPrintDialog|QFileSystemModel)\s*[({])"
    uR"(|\b(QFileDialog|QPrintDialog|QFileSystemModel)\s+\w+\s*[({;=])"
    uR"(|\bQFileDialog\s*::\s*get\w+\s*\()"
    uR"(|\b(public|protected|private)\s+(QFileDialog|QPrintDialog|QFileSystemModel)\b)"_s);

// The code without its comments and the texts in quotes.
QString code(QString text)
{
    static const QRegularExpression comments(uR"(//[^\n]*|/\*[\s\S]*?\*/|"(?:\\.|[^"\\\n])*")"_s);
    return text.replace(comments, u" "_s);
}

// The lines of the file at path, relative to the project, that make such a dialog.
QStringList makingLines(const QString& relative)
{
    QFile file(QStringLiteral(VORKENTA_SOURCE_DIR) + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {u"unreadable"_s};
    QStringList found;
    const QStringList lines = code(QString::fromUtf8(file.readAll())).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (kMade.match(lines.at(i)).hasMatch())
            found.append(relative + u':' + QString::number(i + 1) + u": "_s +
                         lines.at(i).trimmed());
    return found;
}

// What the check finds and what it leaves, as a program writes it.
TEST(FileDialogsTest, TheCheckFindsEveryWayOfMakingADialog)
{
    const char* const made[] = {
        "QFileDialog dialog(parent, title, folder);",
        "auto* d = new QFileDialog(parent);",
        "auto d = std::make_unique<QPrintDialog>(printer, parent);",
        "QPrintDialog dialog{printer};",
        "return QFileDialog::getExistingDirectory(parent, QString(), QDir::currentPath());",
        "QFileDialog::getSaveFileName(this);",
        "completer->setModel(new QFileSystemModel(completer));",
        "class MyDialog : public QFileDialog {",
        "QFileSystemModel model;",
    };
    for (const char* line : made)
        EXPECT_TRUE(kMade.match(code(QString::fromLatin1(line))).hasMatch()) << line;
    const char* const left[] = {
        "class QFileDialog;",
        "QFileDialog* OpenDialog();",
        "const std::unique_ptr<QPrintDialog> dialog = makePrintDialog(printer, parent);",
        "dialog->setAcceptMode(QFileDialog::AcceptSave);",
        "QPrintDialog::PrintRange toQt(PrintRangeChoice range)",
        "// A QFileDialog dialog(parent) would list the start folder.",
        "ShowMessage(\"QFileDialog dialog;\");",
    };
    for (const char* line : left)
        EXPECT_FALSE(kMade.match(code(QString::fromLatin1(line))).hasMatch()) << line;
}

// Only the one place makes a file dialog, a print dialog or a model that lists folders.
TEST(FileDialogsTest, OnlyTheOnePlaceMakesADialogThatListsFolders)
{
    EXPECT_FALSE(makingLines(kOnePlace).isEmpty()) << "the one place makes no dialog";
    QStringList elsewhere;
    QDirIterator sources(QStringLiteral(VORKENTA_SOURCE_DIR) + u"/src"_s, {u"*.cpp"_s, u"*.h"_s},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString relative = sources.next().mid(QStringLiteral(VORKENTA_SOURCE_DIR).size() + 1);
        if (relative != kOnePlace)
            elsewhere += makingLines(relative);
    }
    EXPECT_TRUE(elsewhere.isEmpty())
        << "made outside " << kOnePlace.toStdString() << ", which bounds where a dialog looks:\n"
        << elsewhere.join(u'\n').toStdString();
}

} // namespace
