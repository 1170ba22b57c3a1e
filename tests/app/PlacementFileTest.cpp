// The placement file: its keys and their order, the reading rules, and the window side.
#include "ShellFixture.h"
#include "app/FormPlacement.h"
#include "app/IniFile.h"
#include "app/PlacementRecord.h"

#include <QFile>
#include <QScreen>

namespace {

// The screen size that names the sized keys, so a rectangle is written as "NormPos(1024x768)".
const QSize Screen(1024, 768);
// The window's current rectangle, which the reader uses field by field when a NormPos field cannot
// be read; "a,b,900" reads as {100, 50, 900, 636}.
const PlacementRecord::Quad Current{100, 50, 1046, 636};

// Flags 7 and 96 pixels per inch are the defaults, so a test can tell a value read from the text
// from one kept from the defaults.
PlacementRecord readFrom(const QByteArray &text, QSize screen = Screen) {
    PlacementRecord defaults;
    defaults.flags = 7;
    defaults.pixelsPerInch = 96;
    return PlacementRecord::read(IniFile::parse(text), "MainForm", screen, defaults, Current);
}

}  // namespace

// The writer puts out each rectangle twice, first under the screen-size key and then under the
// plain one, between PixelsPerInch and Visible, and writes true as 1.
TEST(PlacementRecordTest, WritesTheNineKeysInOrderAndReadsThemBack) {
    PlacementRecord record;
    record.formVersion = 0;
    record.showCmd = 3;
    record.pixelsPerInch = 96;
    record.minMaxPos = PlacementRecord::Quad{0, 0, 0, 0};
    record.normPos = PlacementRecord::Quad{10, 20, 810, 620};
    record.visible = true;
    IniFile ini;
    record.write(ini, "MainForm", Screen);
    EXPECT_EQ(ini.text(), "[MainForm]\nFormVersion=0\nFlags=0\nShowCmd=3\nPixelsPerInch=96\n"
                          "MinMaxPos(1024x768)=0,0,0,0\nMinMaxPos=0,0,0,0\nNormPos(1024x768)=10,20,810,620\n"
                          "NormPos=10,20,810,620\nVisible=1\n");
    const PlacementRecord back = readFrom(ini.text());
    EXPECT_EQ(back.showCmd, 3);
    // Flags=0 read from the text replaces the default 7.
    EXPECT_EQ(back.flags, 0);
    EXPECT_EQ(back.normPos, record.normPos);
    EXPECT_EQ(back.minMaxPos, record.minMaxPos);
}

// The sized key is used only when its size matches the screen passed in; on 1280x800 the plain key
// is read.
TEST(PlacementRecordTest, TheScreenSizeKeyWinsOnItsOwnScreenOnly) {
    const QByteArray text = "[MainForm]\nNormPos(1024x768)=1,2,3,4\nNormPos=5,6,7,8\n";
    EXPECT_EQ(readFrom(text, QSize(1024, 768)).normPos, (PlacementRecord::Quad{1, 2, 3, 4}));
    EXPECT_EQ(readFrom(text, QSize(1280, 800)).normPos, (PlacementRecord::Quad{5, 6, 7, 8}));
    // An empty screen-size value falls back to the plain key as well.
    EXPECT_EQ(readFrom("[mainform]\nNormPos(1024x768)=\nnormpos=5,6,7,8\n").normPos,
              (PlacementRecord::Quad{5, 6, 7, 8}));
}

// Commas, blanks and any mix of them, with leading or trailing blanks, all give the same four
// numbers.
TEST(PlacementRecordTest, BlanksSeparateLikeCommas) {
    for (const char *value : {"10 20 810 620", "10,20,810,620", "10, 20,  810 ,620", " 10 20 810 620 "}) {
        const QByteArray text = QByteArray("[MainForm]\nNormPos=") + value + "\n";
        EXPECT_EQ(readFrom(text).normPos, (PlacementRecord::Quad{10, 20, 810, 620})) << value;
    }
}

// Every value here is unreadable or out of range.
TEST(PlacementRecordTest, GarbageGivesTheDefaults) {
    const PlacementRecord record = readFrom("[MainForm]\nFormVersion=abc\nFlags=\x01\x02\nShowCmd=max\n"
                                            "PixelsPerInch=99999999999999\nMinMaxPos=x,1\nNormPos=a,b,900\n");
    EXPECT_EQ(record.formVersion, 0);
    // Flags and PixelsPerInch keep the defaults 7 and 96, while FormVersion and ShowCmd come out
    // as 0.
    EXPECT_EQ(record.flags, 7);
    EXPECT_EQ(record.showCmd, 0);
    EXPECT_EQ(record.pixelsPerInch, 96);
    // A MinMaxPos field that cannot be read becomes 0, so "x,1" gives {0, 1, 0, 0}; NormPos takes
    // missing fields from Current instead.
    EXPECT_EQ(record.minMaxPos, (PlacementRecord::Quad{0, 1, 0, 0}));
    EXPECT_EQ(record.normPos, (PlacementRecord::Quad{100, 50, 900, 636}));
    // Lines outside any section, a line that is only "=", and a NormPos in another section are all
    // ignored, so neither rectangle is set.
    const PlacementRecord missing = readFrom("no section at all\n=\n[Other]\nNormPos=1,2,3,4\n");
    EXPECT_FALSE(missing.normPos);
    EXPECT_FALSE(missing.minMaxPos);
}

// Setting values keeps the comment and other sections in place, updates a key where it stands,
// adds a new key at the end of its section, and adds a new section after a blank line.
TEST(IniFileTest, KeepsOtherSectionsAndQuotesQuotedValues) {
    IniFile ini = IniFile::parse("; ours\n[Other]\nKey=keep\n\n[MainForm]\nShowCmd=1\n");
    ini.setValue("MainForm", "ShowCmd", "3");
    ini.setValue("MainForm", "Name", "'quoted'");
    ini.setValue("Third", "A", "b");
    // A value that starts and ends with a single quote is written inside double quotes, and
    // reading it back gives the single-quoted text again.
    EXPECT_EQ(ini.text(), "; ours\n[Other]\nKey=keep\n\n[MainForm]\nShowCmd=3\nName=\"'quoted'\"\n\n[Third]\nA=b\n");
    EXPECT_EQ(IniFile::parse(ini.text()).value("MainForm", "Name"), "'quoted'");
    // Lookups ignore the case of section and key names.
    EXPECT_EQ(ini.value("other", "KEY"), "keep");
}

using WindowPlacementTest = ShellFixture;

// Without a file the window takes its design size of 946x586 and is centred on the available area
// within 8 pixels; closing then writes all nine keys, the sized ones named after the window's own
// screen.
TEST_F(WindowPlacementTest, FirstRunCentresAndClosingWritesEveryKey) {
    auto form = makeForm();
    form->show();
    const QRect centred = form->geometry();
    EXPECT_EQ(centred.size(), QSize(946, 586));
    EXPECT_LE((centred.center() - form->screen()->availableGeometry().center()).manhattanLength(), 8);
    form->close();
    const IniFile ini = IniFile::load(programFile("Spendrake.ini"));
    const QString sized =
        QString("(%1x%2)").arg(form->screen()->geometry().width()).arg(form->screen()->geometry().height());
    for (const QString &key :
         {QString("FormVersion"), QString("Flags"), QString("ShowCmd"), QString("PixelsPerInch"), "MinMaxPos" + sized,
          QString("MinMaxPos"), "NormPos" + sized, QString("NormPos"), QString("Visible")})
        EXPECT_TRUE(ini.contains("MainForm", key)) << key.toStdString();
    // Closing records the window as hidden and in the normal state.
    EXPECT_EQ(ini.value("MainForm", "Visible"), "0");
    EXPECT_EQ(ini.value("MainForm", "ShowCmd"), "1");
    form.reset();  // the destruction after a close does not write again
    EXPECT_EQ(IniFile::load(programFile("Spendrake.ini")).value("MainForm", "Visible"), "0");
}

// PixelsPerInch matches the running display, since a different value discards the rectangle (see
// IgnoresRectanglesItCannotUse).
TEST_F(WindowPlacementTest, RestoresPlaceAndMaximisedState) {
    QFile file(programFile("Spendrake.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MainForm]\nFormVersion=0\nShowCmd=3\nPixelsPerInch=" + QByteArray::number(placementPixelsPerInch()) +
               "\nNormPos=10 20 610 420\n");
    file.close();
    auto form = makeForm();
    form->show();
    EXPECT_TRUE(form->isMaximized());
    // Right and bottom are stored as edges, so 10 20 610 420 gives a 600x400 window at (10, 20).
    EXPECT_EQ(form->normalGeometry(), QRect(10, 20, 600, 400));
    form->close();
    const IniFile ini = IniFile::load(programFile("Spendrake.ini"));
    EXPECT_EQ(ini.value("MainForm", "ShowCmd"), "3");
    // The rectangle is written back with commas even though it was read with blanks.
    EXPECT_EQ(ini.value("MainForm", "NormPos"), "10,20,610,420");
}

// Only 3 maximises and only 2, 6 and 7 minimise; every other code, including 0, 4 and 9, gives the
// normal state.
TEST_F(WindowPlacementTest, ShowCodesGiveTheirStates) {
    const std::vector<std::pair<int, Qt::WindowState>> cases = {
        {1, Qt::WindowNoState},   {5, Qt::WindowNoState},   {9, Qt::WindowNoState},
        {3, Qt::WindowMaximized}, {2, Qt::WindowMinimized}, {6, Qt::WindowMinimized},
        {7, Qt::WindowMinimized}, {4, Qt::WindowNoState},   {0, Qt::WindowNoState}};
    for (const auto &[code, state] : cases) {
        QFile file(programFile("Spendrake.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MainForm]\nShowCmd=" + QByteArray::number(code) + "\n");
        file.close();
        auto form = makeForm();
        form->show();
        QCoreApplication::processEvents();  // the minimise waits for the event loop
        EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), state) << code;
        form->close();
        // After closing, the saved code is reduced to 2 for minimised, 3 for maximised and 1 for
        // anything else.
        EXPECT_EQ(IniFile::load(programFile("Spendrake.ini")).value("MainForm", "ShowCmd"),
                  QString::number(state == Qt::WindowMinimized   ? 2
                                  : state == Qt::WindowMaximized ? 3
                                                                 : 1))
            << code;
    }
}

// A pixel density 24 off the display, a left edge past the right, a top edge below the bottom, and
// FormVersion -1 each cause the rectangle to be dropped.
TEST_F(WindowPlacementTest, IgnoresRectanglesItCannotUse) {
    const QByteArray ppi = QByteArray::number(placementPixelsPerInch());
    const QList<QByteArray> cases = {
        "PixelsPerInch=" + QByteArray::number(placementPixelsPerInch() + 24) + "\nNormPos=10,20,610,420",
        "PixelsPerInch=" + ppi + "\nNormPos=610,20,10,420", "PixelsPerInch=" + ppi + "\nNormPos=10,420,610,20",
        "FormVersion=-1\nPixelsPerInch=" + ppi + "\nNormPos=10,20,610,420"};
    // The design geometry is measured from a first run with no placement file.
    const QRect design = [this] {
        auto form = makeForm();
        form->show();
        return form->geometry();
    }();
    for (const QByteArray &body : cases) {
        QFile file(programFile("Spendrake.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MainForm]\n" + body + "\n");
        file.close();
        auto form = makeForm();
        form->show();
        EXPECT_EQ(form->geometry(), design) << body.toStdString();
        EXPECT_FALSE(form->isMaximized());
    }
}

// With coordinates near the integer limits, the test asks only that the window still overlaps the
// virtual desktop.
TEST_F(WindowPlacementTest, KeepsAFarAwayWindowOnTheScreen) {
    QFile file(programFile("Spendrake.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MainForm]\nPixelsPerInch=" + QByteArray::number(placementPixelsPerInch()) +
               "\nNormPos=-2000000000,90000,2000000000,2100000000\n");
    file.close();
    auto form = makeForm();
    form->show();
    EXPECT_TRUE(form->screen()->virtualGeometry().intersects(form->geometry()));
}

// Exit1Click saves while the window is still shown, so Visible is 1, unlike a plain close, which
// writes 0.
TEST_F(WindowPlacementTest, ExitSavesWhileTheWindowIsDestroyed) {
    auto form = makeForm();
    form->show();
    form->Exit1Click();
    form.reset();
    EXPECT_EQ(IniFile::load(programFile("Spendrake.ini")).value("MainForm", "Visible"), "1");
}

// A folder at the file's path makes the write fail; the failure is reported once through the error
// box, and the close still succeeds.
TEST_F(WindowPlacementTest, AnUnwritableFileIsReportedAndTheWindowStillCloses) {
    ASSERT_TRUE(QDir(programDir.path()).mkdir("Spendrake.ini"));  // a folder where the file should be
    auto form = makeForm();
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    form.reset();
    EXPECT_EQ(errors, QStringList{"Unable to write to " + programFile("Spendrake.ini") + "."});
}

// A window that is built and destroyed without being shown creates no placement file.
TEST_F(WindowPlacementTest, AWindowNeverShownIsNeverSaved) {
    makeForm().reset();
    EXPECT_FALSE(QFile::exists(programFile("Spendrake.ini")));
}
