// Tests of the program's text fields' pastes and drops: every way in takes the offered text once,
// as plain text with its stray control codes marked unless the field itself offered it, a
// clipboard that offers nothing (its owner has gone) is no paste, and a read-only field takes no
// text at all.
#include "platform_ui/plain_text_edit.h"
#include "support/kept_clipboard.h"
#include "support/pointer_shown.h"
#include "support/sent_drop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Drops data on the editor as a drag from another program would.
void dropOn(PlainTextEdit& edit, const QMimeData* data)
{
    sendDrop(edit.viewport(), QPoint(2, 2), data);
}

void triggerContextPaste(PlainTextEdit& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    if (auto* paste = menu->findChild<QAction*>(u"edit-paste"_s))
        paste->trigger();
    else
        ADD_FAILURE() << "the context menu has no paste";
}

struct PasteWay {
    const char* name;
    std::function<void(PlainTextEdit&)> paste;
};

const PasteWay kWays[] = {
    {"CtrlV", [](PlainTextEdit& e) { QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }},
    {"ShiftInsert",
     [](PlainTextEdit& e) { QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"PasteCommand", [](PlainTextEdit& e) { e.paste(); }},
    {"ContextMenu", triggerContextPaste},
};

class PlainTextEditPaste : public ::testing::TestWithParam<PasteWay> {
protected:
    PlainTextEditPaste()
    {
        edit.setPlainText(u"ABC"_s);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor); // "B" selected
        edit.setTextCursor(cursor);
    }
    KeptClipboard kept;
    PlainTextEdit edit;
};

// Before, a clipboard that offered no format at all ended the program here.
TEST_P(PlainTextEditPaste, AClipboardThatOffersNothingPastesNothing)
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    GetParam().paste(edit);
    EXPECT_EQ(edit.toPlainText(), u"ABC"_s);
    EXPECT_EQ(edit.textCursor().selectedText(), u"B"_s);
}

// The text replaces the selection as lines of plain text, whatever else is offered with it:
// markdown is pasted as it is written, never laid out.
TEST_P(PlainTextEditPaste, TakesTheTextAloneInPlaceOfTheSelection)
{
    auto* offered = new QMimeData;
    offered->setData(u"text/markdown"_s, "*x*\r\n# LD");
    offered->setHtml(u"<b>bold</b>"_s);
    offered->setText(u"*x*\r\n# LD"_s);
    QGuiApplication::clipboard()->setMimeData(offered);
    GetParam().paste(edit);
    EXPECT_EQ(edit.toPlainText(), u"A*x*\n# LDC"_s);
    EXPECT_FALSE(edit.textCursor().hasSelection());
}

// A NUL would be saved into a file that no open reads as text; it and the other stray control
// codes come in as U+FFFD, in their places.
TEST_P(PlainTextEditPaste, MarksANulAndTheOtherStrayControlCodes)
{
    auto* offered = new QMimeData;
    offered->setText(u"\0x\x1B\t"_s);
    QGuiApplication::clipboard()->setMimeData(offered);
    GetParam().paste(edit);
    EXPECT_EQ(edit.toPlainText(), u"A\uFFFDx\uFFFD\tC"_s);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlainTextEditPaste, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTextEditDrop, TakesTheDroppedTextAsPlainText)
{
    PlainTextEdit edit;
    QMimeData dragged;
    dragged.setData(u"text/markdown"_s, "# one");
    dragged.setText(u"# one"_s);
    dropOn(edit, &dragged);
    EXPECT_EQ(edit.toPlainText(), u"# one"_s);
}

TEST(PlainTextEditDrop, MarksANulAndTheOtherStrayControlCodes)
{
    PlainTextEdit edit;
    QMimeData dragged;
    dragged.setText(u"LD\0\x02"_s);
    dropOn(edit, &dragged);
    EXPECT_EQ(edit.toPlainText(), u"LD\uFFFD\uFFFD"_s);
}

// Only the very data a field made comes back into it as it was: the copy of another field, the
// same formats offered anew by someone else, and the copy of a field that has gone come in with
// their control codes marked.
TEST(PlainTextEditOwnText, OnlyTheFieldsOwnOfferComesBackUnmarked)
{
    KeptClipboard kept;
    const QString held = u"esc\x1B del\x7F nel\u0085"_s;
    const QString marked = u"esc\uFFFD del\uFFFD nel\uFFFD"_s;
    auto copyOf = [&held](PlainTextEdit& field) {
        field.setPlainText(held);
        field.selectAll();
        field.copy();
    };
    auto pasteInto = [](PlainTextEdit& field) {
        field.clear();
        field.paste();
        return field.toPlainText();
    };
    PlainTextEdit field;
    PlainTextEdit other;
    copyOf(field);
    EXPECT_EQ(pasteInto(field), held);
    EXPECT_EQ(pasteInto(other), marked);

    copyOf(field);
    auto* again = new QMimeData;
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    for (const QString& format : offered->formats())
        again->setData(format, offered->data(format));
    QGuiApplication::clipboard()->setMimeData(again);
    EXPECT_EQ(pasteInto(field), marked);

    auto gone = std::make_unique<PlainTextEdit>();
    copyOf(*gone);
    gone.reset();
    PlainTextEdit later;
    EXPECT_EQ(pasteInto(later), marked);
}

// A read-only field takes no text, whichever way it comes. Qt refuses its own keys, the pastes
// of its menu and a drop; the field refuses paste(), which the window's Paste command calls,
// and an input method's text.
TEST(PlainTextEditReadOnly, TakesNoTextAnyWay)
{
    KeptClipboard kept;
    auto* offered = new QMimeData;
    offered->setText(u"LD"_s);
    QGuiApplication::clipboard()->setMimeData(offered);
    PlainTextEdit edit;
    edit.setPlainText(u"ABC"_s);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"paste()", [&] { edit.paste(); }},
        {"Ctrl+V", [&] { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu",
         [&] {
             const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
             for (QAction* action : menu->actions())
                 action->trigger();
         }},
        {"drop",
         [&] {
             QMimeData dragged;
             dragged.setText(u"LD"_s);
             dropOn(edit, &dragged);
         }},
        {"input method",
         [&] {
             QInputMethodEvent composing(u"かな"_s, {});
             QApplication::sendEvent(&edit, &composing);
             QInputMethodEvent commit;
             commit.setCommitString(u"仮名"_s);
             QApplication::sendEvent(&edit, &commit);
         }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        edit.setReadOnly(false);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor); // "B" selected
        edit.setTextCursor(cursor);
        edit.setReadOnly(true);
        way();
        EXPECT_EQ(edit.toPlainText(), u"ABC"_s);
        EXPECT_FALSE(edit.document()->isModified());
    }
}

// Made read-only while text is being composed, the field is handed the composed text at once:
// it takes none, and the composition it showed goes.
TEST(PlainTextEditReadOnly, DropsTheCompositionItShowed)
{
    PlainTextEdit edit;
    edit.setPlainText(u"ABC"_s);
    QInputMethodEvent composing(u"かな"_s, {});
    QApplication::sendEvent(&edit, &composing);
    const QTextBlock line = edit.document()->firstBlock();
    ASSERT_EQ(line.layout()->preeditAreaText(), u"かな"_s);
    edit.setReadOnly(true);
    QInputMethodEvent commit;
    commit.setCommitString(u"かな"_s);
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.toPlainText(), u"ABC"_s);
    EXPECT_TRUE(line.layout()->preeditAreaText().isEmpty());
}

// Offered text that another program hands over slowly, its asks noted with the pointer shown.
class SlowText : public QMimeData {
public:
    mutable std::vector<std::optional<Qt::CursorShape>> pointers;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        pointers.push_back(pointerShown());
        return QMimeData::retrieveData(format, type);
    }
};

TEST(PlainTextEditPasteTime, ShowsTheBusyPointerWhileTheTextComesOver)
{
    KeptClipboard kept;
    auto* offered = new SlowText;
    offered->setText(u"LD GR1,A"_s);
    QGuiApplication::clipboard()->setMimeData(offered);
    PlainTextEdit edit;
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), u"LD GR1,A"_s);
    ASSERT_FALSE(offered->pointers.empty());
    for (const std::optional<Qt::CursorShape>& pointer : offered->pointers)
        EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(pointerShown(), std::nullopt);
}

} // namespace
