// Waits for a file dialog's listing, for tests.
#pragma once

#include "support/bounded_wait.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QModelIndex>
#include <gtest/gtest.h>

// Runs the event loop until the dialog's listing of the folder it shows has come, with the type
// of each entry, which a link's target tells. The limit only ends a broken test.
inline void waitForTheListing(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex shown = model->index(dialog.directory().absolutePath());
    EXPECT_TRUE(
        waitFor([&] { return model->rowCount(shown) > 0; },
                "the dialog's listing of " + dialog.directory().absolutePath().toStdString()));
}
