/*
 * Tests loading and saving report layouts. buildSmallReport fills a TppReport with bands, a group,
 * components and handler names, and templateText writes it out. loadTemplateData and loadTemplate
 * must rebuild an equal definition from either the text or the binary form, as judged by
 * expectSameDefinition. Loading replaces the report's old layout, binds handler names to the
 * caller's TemplateHandlers, and records the file name and stream offset. On any fault it throws
 * EngineError and leaves the report as it was. locateTemplateStream's cases fix where in a file a
 * stream may start.
 */
#include "report/template/ReportTemplate.h"
#include "DefinitionCompare.h"
#include "core/EngineError.h"
#include "report/stream/TextStreamReader.h"
#include "report/template/TemplateFile.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small report with every kind of object and the properties a layout uses.
void buildSmallReport(TppReport &report) {
    // These are settings on the report and its printer setup. The printer setup ones are written
    // as dotted names such as PrinterSetup.mmPaperHeight.
    report.passSetting = TppPassSetting::psTwoPass;
    report.autoStop = false;
    report.savePrinterSetup = true;
    report.printerSetup.mmPaperHeight = 279401;
    // The apostrophe makes the writer double the quote in the text form.
    report.printerSetup.documentName = "It's a report";

    TppBand &title = *report.addBand(TppBandType::btTitle);
    title.setName("ppTitleBand2");
    title.mmHeight = 31485;
    auto &heading = title.add<TppLabel>("ppLabel1", "Label1");
    // The caption mixes a non-ASCII character, double quotes, an ampersand and apostrophes, so
    // each must be escaped on writing and come back unchanged.
    heading.caption = QString::fromUtf8("Caf\xC3\xA9 \"costs\" & 'fees'");
    heading.font.size = 20;
    // Setting both flags makes the style a two-element set, written as Font.Style = [fsBold,
    // fsItalic].
    heading.font.bold = heading.font.italic = true;
    heading.font.color = qRgb(0, 128, 128);
    heading.textAlignment = TppTextAlignment::taCentered;
    heading.mmWidth = 201348;

    // The group's user name is written as UserName. Its header and footer are added with &group so
    // they belong to it, which expectSameDefinition checks through groupNo.
    TppGroup &group = report.addGroup("ppGroup2", "Group2");
    group.breakName = "Date";
    group.dataPipeline = "ppDBPipeline1";
    TppBand &header = *report.addBand(TppBandType::btGroupHeader, &group);
    header.setName("ppGroupHeaderBand2");
    header.mmHeight = 11642;
    header.add<TppDBText>("ppDBText13", "DBText13").dataField = "Date";
    TppBand &footer = *report.addBand(TppBandType::btGroupFooter, &group);
    footer.setName("ppGroupFooterBand2");
    // A hidden band checks that a false visible setting survives the round trip.
    footer.visible = false;
    auto &subtotal = footer.add<TppDBCalc>("ppDBCalc1", "DBCalc1");
    subtotal.dataField = "Amount";
    subtotal.resetGroup = "ppGroup2";
    subtotal.displayFormat = "0.00";

    TppBand &detail = *report.addBand(TppBandType::btDetail);
    detail.setName("ppDetailBand1");
    detail.mmHeight = 4763;
    auto &balance = detail.add<TppVariable>("ppVariable1", "Variable1");
    // Only the handler's name is stored. Loading resolves it against TemplateHandlers, and a name
    // with no handler is a load error.
    balance.onCalcName = "ppVariable1Calc";
    balance.textAlignment = TppTextAlignment::taRightJustified;

    TppBand &pageFooter = *report.addBand(TppBandType::btFooter);
    pageFooter.setName("ppFooterBand1");
    pageFooter.mmHeight = 11906;
    pageFooter.add<TppSystemVariable>("ppSystemVariable2", "SystemVariable2").varType = TppVarType::vtPageNoDesc;
    pageFooter.add<TppLine>("ppLine2", "Line2").setWeight(3.75);
    // This label's OnGetText name is written out as OnGetText = ppLabel8GetText.
    pageFooter.add<TppLabel>("ppLabel8", "Label8").onGetTextName = "ppLabel8GetText";
}

// Counts how often each handler runs, so a test can see that the loaded objects call the caller's
// functions.
struct Calls {
    int getText = 0;
    int calc = 0;
};

// The keys match the handler names set in buildSmallReport. The lambdas capture calls by
// reference, so the Calls object must outlive any report that may call them.
TemplateHandlers handlersCounting(Calls &calls) {
    TemplateHandlers handlers;
    handlers.getText["ppLabel8GetText"] = [&calls](TppLabel &, QString &text) {
        ++calls.getText;
        text = "70.5";
    };
    handlers.calc["ppVariable1Calc"] = [&calls](TppVariable &, TppValue &value) {
        ++calls.calc;
        value = 2.5;
    };
    return handlers;
}

// ASSERT_TRUE inside a void helper returns only from the helper on failure, so the calling test
// carries on.
void writeFile(const QString &fileName, const QByteArray &bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The binary form is made by converting the written text, so the binary tests also depend on the
// text writer.
QByteArray binaryOf(const TppReport &report) { return textStreamToBinary(templateText(report)); }

}  // namespace

TEST(ReportTemplate, TextFormReadsBackToAnEqualDefinition) {
    TppReport original;
    buildSmallReport(original);
    const QByteArray text = templateText(original);
    Calls calls;
    TppReport loaded;
    loadTemplateData(loaded, text, handlersCounting(calls));
    expectSameDefinition(original, loaded);
    // The same definition comes back from the binary form.
    TppReport fromBinary;
    // One Calls object serves both loads, since only the definitions are compared here.
    loadTemplateData(fromBinary, binaryOf(original), handlersCounting(calls));
    expectSameDefinition(original, fromBinary);
}

// The target report starts with a summary band holding a label also named ppLabel8. After loading,
// that band must be gone, and both ppLabel8 and its user name Label8 must find the new footer
// label.
TEST(ReportTemplate, LoadingReplacesTheLayoutAndNamesReachTheNewObjects) {
    TppReport source;
    buildSmallReport(source);
    TppReport report;
    TppBand &old = *report.addBand(TppBandType::btSummary);
    old.setName("ppSummaryBand1");
    old.add<TppLabel>("ppLabel8", "Label8").caption = "old";
    Calls calls;
    // The fourth argument is recorded as templateFileName.
    loadTemplateData(report, templateText(source), handlersCounting(calls), "layout.rtm");

    EXPECT_EQ(report.find<TppBand>("ppSummaryBand1"), nullptr);
    ASSERT_NE(report.find<TppLabel>("ppLabel8"), nullptr);
    EXPECT_EQ(report.find<TppLabel>("ppLabel8")->band()->type(), TppBandType::btFooter);
    EXPECT_EQ(report.find<TppLabel>("Label8"), report.find<TppLabel>("ppLabel8"));
    ASSERT_NE(report.find<TppGroup>("ppGroup2"), nullptr);
    // The group's header band must be the loaded band of that name, so group-to-band links are
    // rebuilt from the loaded objects.
    EXPECT_EQ(report.find<TppGroup>("ppGroup2")->headerBand(), report.find<TppBand>("ppGroupHeaderBand2"));
    EXPECT_EQ(report.templateFileName, "layout.rtm");
}

TEST(ReportTemplate, HandlerNamesAreBoundToTheCallersHandlers) {
    TppReport source;
    buildSmallReport(source);
    TppReport report;
    Calls calls;
    loadTemplateData(report, templateText(source), handlersCounting(calls));

    TppLabel &label = *report.find<TppLabel>("ppLabel8");
    ASSERT_TRUE(label.onGetText);
    QString text;
    // Calling each bound function must run the lambda from handlersCounting once, which raises
    // each counter to 1.
    label.onGetText(label, text);
    EXPECT_EQ(text, "70.5");
    TppVariable &variable = *report.find<TppVariable>("ppVariable1");
    ASSERT_TRUE(variable.onCalc);
    TppValue value;
    variable.onCalc(variable, value);
    EXPECT_EQ(calls.getText, 1);
    EXPECT_EQ(calls.calc, 1);
}

// Nesting adds two spaces per level. Report properties sit at two spaces, band properties at four
// and component properties at six.
TEST(ReportTemplate, TextWrittenIsReadable) {
    TppReport report;
    buildSmallReport(report);
    const QString text = QString::fromUtf8(templateText(report));
    EXPECT_TRUE(text.startsWith("object ppReport1: TppReport\n"));
    EXPECT_TRUE(text.contains("  PassSetting = psTwoPass\n"));
    EXPECT_TRUE(text.contains("  PrinterSetup.mmPaperHeight = 279401\n"));
    EXPECT_TRUE(text.contains("      Font.Style = [fsBold, fsItalic]\n"));
    EXPECT_TRUE(text.contains("      Weight = 3.75\n"));
    EXPECT_TRUE(text.contains("      OnGetText = ppLabel8GetText\n"));
    // The group is written as a child object of the report, with UserName before BreakName.
    EXPECT_TRUE(text.contains("  object ppGroup2: TppGroup\n    UserName = 'Group2'\n    BreakName = 'Date'\n"));
}

TEST(ReportTemplate, MissingFileLeavesTheDefinitionAsItWas) {
    TppReport report;
    buildSmallReport(report);
    const QByteArray before = templateText(report);
    // This path cannot exist. The error text must be exactly "File not found: " followed by the
    // name.
    const QString name = "/nonexistent/Reports/TransAcctReport.rtm";
    try {
        loadTemplate(report, name, {});
        FAIL();
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), "File not found: " + name);
    }
    // The written text after the failed load must equal the text before it.
    EXPECT_EQ(templateText(report), before);
}

TEST(ReportTemplate, OversizedFilesAreRefusedUnread) {
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.rtm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("object a: TppReport\n");
    // Resizing to one byte above kMaxTemplateFileSize means loadTemplate must refuse the file by
    // its size.
    ASSERT_TRUE(file.resize(kMaxTemplateFileSize + 1));
    file.close();
    TppReport report;
    EXPECT_THROW(loadTemplate(report, file.fileName(), {}), EngineError);
}

TEST(ReportTemplate, FilesAreReadFromDiskInEitherForm) {
    QTemporaryDir dir;
    TppReport source;
    buildSmallReport(source);
    Calls calls;
    // Each form is written to the same file name and loaded through loadTemplate.
    for (const QByteArray &bytes : {templateText(source), binaryOf(source)}) {
        writeFile(dir.filePath("t.rtm"), bytes);
        TppReport loaded;
        loadTemplate(loaded, dir.filePath("t.rtm"), handlersCounting(calls));
        expectSameDefinition(source, loaded);
    }
    // Then saveTemplate's own output must load back to the same definition.
    saveTemplate(source, dir.filePath("saved.rtm"));
    TppReport saved;
    loadTemplate(saved, dir.filePath("saved.rtm"), handlersCounting(calls));
    expectSameDefinition(source, saved);
}

// locateTemplateStream takes a stream at the given offset if one starts there, else one at the
// start of the file. Failing both, it reads the first four bytes as a little-endian position and
// takes a stream there. A stream is recognised by the TPF0 signature or by text starting with a
// lowercase "object"; "Object" is rejected. When nothing is found, it throws "Invalid Template
// Format".
TEST(TemplateFile, OffsetRule) {
    const QByteArray text = "object a: TppReport\nend\n";
    const QByteArray junk = QByteArray("\x10\x00\x00\x00", 4) + "junk-junk-junk!!";  // the first four say 16
    // The leading value 8 skips the four position bytes and "xxxx", landing on the text.
    const QByteArray pointed = QByteArray("\x08\x00\x00\x00", 4) + "xxxx" + text;
    const struct {
        const char *what;
        QByteArray file;
        qint64 offset;
        qsizetype expected;  // -1: no stream found
        TppTemplateFormat format;
    } cases[] = {
        {"text at the start", text, 0, 0, TppTemplateFormat::ftASCII},
        {"binary at the start", "TPF0rest", 0, 0, TppTemplateFormat::ftBinary},
        {"at the offset", "12345" + text, 5, 5, TppTemplateFormat::ftASCII},
        {"offset wrong, start right", text, 7, 0, TppTemplateFormat::ftASCII},
        {"offset beyond the file, start right", text, 9999, 0, TppTemplateFormat::ftASCII},
        {"first four bytes point at it", pointed, 0, 8, TppTemplateFormat::ftASCII},
        {"first four bytes point at binary", QByteArray("\x06\x00\x00\x00..TPF0", 10), 3, 6,
         TppTemplateFormat::ftBinary},
        {"pointer at no signature", junk, 0, -1, TppTemplateFormat::ftASCII},
        {"negative pointer", QByteArray("\xFC\xFF\xFF\xFF", 4) + text, 0, -1, TppTemplateFormat::ftASCII},
        {"pointer beyond the file", QByteArray("\x00\x01\x00\x00", 4) + text, 0, -1, TppTemplateFormat::ftASCII},
        {"empty file", "", 0, -1, TppTemplateFormat::ftASCII},
        {"other text", "Object a: T\nend\n", 0, -1, TppTemplateFormat::ftASCII},
        {"short file", "TPF", 0, -1, TppTemplateFormat::ftASCII},
    };
    // ADD_FAILURE is used instead of FAIL so the loop goes on through the remaining cases.
    for (const auto &c : cases) {
        if (c.expected < 0) {
            try {
                locateTemplateStream(c.file, c.offset);
                ADD_FAILURE() << c.what;
            } catch (const EngineError &error) {
                EXPECT_EQ(error.text(), "Invalid Template Format") << c.what;
            }
            continue;
        }
        const TemplateStream stream = locateTemplateStream(c.file, c.offset);
        EXPECT_EQ(stream.offset, c.expected) << c.what;
        EXPECT_EQ(stream.format, c.format) << c.what;
        // The returned bytes run from the found offset to the end of the file.
        EXPECT_EQ(stream.bytes, c.file.mid(c.expected)) << c.what;
    }
}

TEST(ReportTemplate, StreamBehindALeadingPointerLoadsAndKeepsItsOffset) {
    TppReport source;
    buildSmallReport(source);
    // The position 12 covers the four position bytes plus the eight-byte "preamble", and the
    // loader must record it as templateOffset.
    const QByteArray file = QByteArray("\x0C\x00\x00\x00", 4) + "preamble" + binaryOf(source);
    Calls calls;
    TppReport loaded;
    loadTemplateData(loaded, file, handlersCounting(calls));
    expectSameDefinition(source, loaded);
    EXPECT_EQ(loaded.templateOffset, 12);
}

// Each case loads into a freshly built report, whose text afterwards must equal good. A fault
// found part way through must therefore leave no partial change. The cases cover stream faults and
// layout rules: one detail band, unique names, components only inside bands and never inside
// components, group bands only inside groups, a non-negative height, and known classes,
// properties, enumeration values and handlers.
TEST(ReportTemplate, MalformedLayoutsRaiseTheErrorAndChangeNothing) {
    TppReport source;
    buildSmallReport(source);
    const QByteArray good = templateText(source);
    // band is an open prefix, and each case appends its own contents and the closing ends.
    const QByteArray band = "object r: TppReport\n  object ppDetailBand1: TppDetailBand\n";
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"not a template", "hello"},
        {"truncated text", good.left(good.size() / 2)},
        {"truncated binary", binaryOf(source).chopped(3)},
        {"not a report", "object a: TppLabel\nend\n"},
        {"unknown class", band + "    object x: TppChart\n    end\n  end\nend\n"},
        {"unknown property", band + "    Colour = 5\n  end\nend\n"},
        {"value of the wrong kind", band + "    mmHeight = 'tall'\n  end\nend\n"},
        {"negative height", band + "    mmHeight = -5\n  end\nend\n"},
        {"unknown enumeration value",
         band + "    object x: TppLabel\n      TextAlignment = taSideways\n    end\n  end\nend\n"},
        {"binary data as a value", band + "    mmHeight = {00}\n  end\nend\n"},
        {"name used twice", band + "    object x: TppLabel\n    end\n    object x: TppLine\n    end\n  end\nend\n"},
        {"a second detail band", band + "  end\n  object d2: TppDetailBand\n  end\nend\n"},
        {"component holding a component",
         band + "    object x: TppLabel\n      object y: TppLabel\n      end\n    end\n  end\nend\n"},
        {"group band outside a group", "object r: TppReport\n  object h: TppGroupHeaderBand\n  end\nend\n"},
        {"component outside a band", "object r: TppReport\n  object x: TppLabel\n  end\nend\n"},
        {"unknown handler", band + "    object x: TppLabel\n      OnGetText = ppLabel9GetText\n    end\n  end\nend\n"},
    };
    for (const auto &c : cases) {
        TppReport report;
        buildSmallReport(report);
        Calls calls;
        EXPECT_THROW(loadTemplateData(report, c.file, handlersCounting(calls)), EngineError) << c.what;
        EXPECT_EQ(templateText(report), good) << c.what;
    }
}

TEST(ReportTemplate, AFaultyLayoutIsReportedWithItsFileName) {
    QTemporaryDir dir;
    const QString name = dir.filePath("broken.rtm");
    // The value after "Width =" is missing, and the error text must still name the file's path.
    writeFile(name, "object a: TppReport\n  Width = \n");
    TppReport report;
    try {
        loadTemplate(report, name, {});
        ADD_FAILURE() << "a faulty layout was loaded";
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.text().contains(name)) << error.text().toStdString();
    }
}
