/*
 * Opens the main window with a sample CSV imported and answers the window's import and PDF-export
 * file questions from fields the tests set. The import chooser returns the copied sample's name,
 * and the export callback returns whatever pdfFile holds at that moment. rasterisedPage and
 * pdfPageCount call the pdftoppm and pdfinfo programs to read an exported PDF back.
 */
#pragma once
#include "ShellFixture.h"
#include "app/preview/TppViewer.h"

#include <QFile>
#include <QImage>
#include <QProcess>

// An import chooser that returns name every time, so the import opens the copied sample without
// asking.
class SampleFile : public ImportFileChooser {
public:
    std::optional<QString> chooseImportFile() override { return name; }
    QString name;
};

// The main window with the sample export imported: 342 transactions, seven pages.
class PreviewFixture : public ShellFixture {
protected:
    // The callback reads pdfFile when the export asks, not when the form is built, so a test may
    // set or clear pdfFile after calling this.
    std::unique_ptr<TMainForm> sampleForm() {
        MainFormServices s = services();
        chooser.name = programFile("sample.csv");
        QFile::copy(SPENDRAKE_SAMPLE, chooser.name);
        s.importFileChooser = &chooser;
        s.pdfExportFile = [this](const QString &suggested) {
            suggestedPdf = suggested;
            return pdfFile;
        };
        auto form = std::make_unique<TMainForm>(s);
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};  // empty the table; keep the file
        form->guarded([&] { form->Open1Click(); });
        // Clearing the record of questions asked during the import lets tests count only the
        // prompts they cause.
        prompt.asked.clear();
        return form;
    }

    // Page images of a PDF file as poppler draws them, at `dpi`.
    static QImage rasterisedPage(const QString &pdf, int page, double dpi, const QString &folder) {
        // With -singlefile pdftoppm writes the page to stem.png with no page-number suffix, which
        // is the name read back.
        const QString stem = folder + "/raster";
        QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                       QString::number(page), "-png", "-singlefile", pdf, stem});
        return QImage(stem + ".png");
    }

    // Returns the number after "Pages:" in pdfinfo's output, or -1 when no such line appears, for
    // example when the file is missing.
    static int pdfPageCount(const QString &pdf) {
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished();
        for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        return -1;
    }

    SampleFile chooser;
    QString pdfFile;
    QString suggestedPdf;
};
