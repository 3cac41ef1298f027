// A main window without a printer whose print dialogs and file questions run for real, over
// folders of a test's own that hold links, for the tests of PDF prints through the window.
#pragma once

#include "printing/print_commands.h"
#include "printing/print_target.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/modal_steps.h"
#include "support/qt_settings_folder.h"
#include "support/quiet_form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

// Folders "pdf" and "pdfreal" in a window without a printer whose dialogs run for real:
// "pdf/out.pdf" links to "../pdfreal/real.pdf", which holds an older text, "pdf/dang.pdf" to
// "../pdfreal/new.pdf", which is not there, and "tolnk" to "pdfreal/deep".
class PdfLinksWindow : protected QuietForm {
protected:
    PdfLinksWindow()
        : QuietForm(MsgYes), factory_(setPrintTargetFactory({})), dialog_(setPrintDialogHook({})),
          parts_(setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}}))
    {
        EXPECT_TRUE(QDir(root()).mkpath(u"pdf"_s));
        EXPECT_TRUE(QDir(root()).mkpath(u"pdfreal/deep"_s));
        EXPECT_TRUE(QDir(root()).mkpath(u"qt"_s));
        writeBytes(at(u"pdfreal/real.pdf"_s), "OLDPDF\n");
        EXPECT_TRUE(QFile::link(u"../pdfreal/real.pdf"_s, at(u"pdf/out.pdf"_s)));
        EXPECT_TRUE(QFile::link(u"../pdfreal/new.pdf"_s, at(u"pdf/dang.pdf"_s)));
        EXPECT_TRUE(QFile::link(u"pdfreal/deep"_s, at(u"tolnk"_s)));
        qtSettings_.emplace(at(u"qt"_s));
        home_.emplace(root());
        form.Memo->setPlainText(u"MAIN\tSTART\n\tRET\n\tEND"_s);
    }
    ~PdfLinksWindow()
    {
        // The print dialog remembers its range choice: the first one, the selection, goes back.
        setPrintDialogHook([](const PrintDialogRequest&) {
            PrintDialogAnswer answer;
            answer.accepted = true;
            answer.range = PrintRangeChoice::Selection;
            return answer;
        });
        form.OnMrySelectPrintMEenuItemClick();
        setPrintDialogHook(dialog_);
        setDefaultTargetParts(parts_);
        setPrintTargetFactory(factory_);
    }

    QString root() const { return QDir(folder_.path()).canonicalPath(); }
    QString at(const QString& relative) const { return root() + u'/' + relative; }

    // Every entry of the test's folders, hidden ones too, but Qt's settings.
    QStringList listing() const
    {
        QStringList all;
        for (const QString& folder : {u""_s, u"pdf"_s, u"pdfreal"_s, u"pdfreal/deep"_s})
            for (const QString& name : QDir(at(folder))
                                           .entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
                if (name != u"qt"_s)
                    all.append(folder + u'/' + name);
        all.sort();
        return all;
    }

    static bool isPdf(const QByteArray& bytes)
    {
        return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    }

    // Runs command with the window's dialogs as they run for a user, each answered by its step.
    void runWithDialogs(void (TMForm::*command)(), std::vector<ModalSteps::Step> steps)
    {
        const ModalSteps answers(std::move(steps));
        const ModalHook recorder = setModalHook({});
        (form.*command)();
        setModalHook(recorder);
    }

    // The file question's name field given path, then Enter.
    static ModalSteps::Step typedInto(const QString& path)
    {
        return modalStep<QFileDialog>([path](QFileDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(field, nullptr);
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // The print dialog's file field given path, addresses 1 to 2 chosen, then OK.
    static ModalSteps::Step printedTo(const QString& path)
    {
        return modalStep<QDialog>([path](QDialog& dialog) {
            auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
            auto* range = dialog.findChild<QRadioButton*>(u"printRange"_s);
            auto* from = dialog.findChild<QSpinBox*>(u"from"_s);
            auto* to = dialog.findChild<QSpinBox*>(u"to"_s);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(file && range && from && to && buttons);
            file->setText(path);
            range->click();
            from->setValue(1);
            to->setValue(2);
            buttons->button(QDialogButtonBox::Ok)->click();
            if (dialog.isVisible())
                dialog.reject();
        });
    }

private:
    QTemporaryDir folder_;
    PrintTargetFactory factory_;
    PrintDialogHook dialog_;
    DefaultTargetParts parts_;
    std::optional<QtSettingsFolder> qtSettings_;
    std::optional<HomeFolder> home_;
};
