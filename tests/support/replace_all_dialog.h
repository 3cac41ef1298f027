// Replace All through the window's own replace dialog, which saves the text as it closes.
#pragma once

#include "dialogs/find_replace_dialog.h"
#include "mainwindow/tmform.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void replaceAllThroughDialog(TMForm& form, const QString& text, const QString& replacement)
{
    form.SearchReplace1->trigger();
    auto* dialog = form.findChild<FindReplaceDialog*>(QStringLiteral("SearchReplace1Dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->FindTextEdit->setText(text);
    dialog->ReplaceTextEdit->setText(replacement);
    dialog->ReplaceAllButton->click();
    dialog->close();
}
