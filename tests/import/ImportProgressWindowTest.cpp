#include "app/import/ImportProgressWindow.h"
#include "app/import/ProgressWindowWidth.h"
#include "app/import/QtTransferProgress.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "import_window_tests";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

TEST(ImportProgressWindow, ButtonBelowTheBarAbortsAndBarIsRed) {
    ensureApplication();
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    QtTransferProgress progress(&owner);
    int aborts = 0;
    progress.showWindow("Transfer Progress", 200, 40, true, "&Cancel", [&aborts] { ++aborts; });
    ImportProgressWindow *window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Transfer Progress");
    EXPECT_EQ(window->size(), QSize(200, 40));
    EXPECT_EQ(window->pos(), QPoint(100 + 300 - 100, 100 + 200 - 20));
    ASSERT_NE(window->abortButton(), nullptr);
    EXPECT_EQ(window->abortButton()->geometry(), QRect(0, 20, 200, 20));
    EXPECT_EQ(window->abortButton()->text(), "&Cancel");
    window->abortButton()->click();
    EXPECT_EQ(aborts, 1);

    progress.drawProgress(50, 25);
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 15), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(150, 15), QColor(Qt::red));

    progress.closeWindow();
    EXPECT_EQ(progress.window(), nullptr);
}

TEST(ImportProgressWindow, WithoutButtonTheBarFillsTheWindow) {
    ensureApplication();
    QtTransferProgress progress(nullptr);
    progress.showWindow("Transfer Progress", 200, 20, false, "&Cancel", {});
    EXPECT_EQ(progress.window()->abortButton(), nullptr);
    progress.drawProgress(500, 300);  // out of range values are held to the window
    EXPECT_EQ(progress.window()->grab().toImage().pixelColor(199, 18), QColor(Qt::red));
}

// The frame asked for has a title and no buttons: no minimise, maximise, close or help hint,
// and a fixed size, so nothing can grow it.
TEST(ImportProgressWindow, AsksForATitleWithoutButtonsAndAFixedSize) {
    ensureApplication();
    ImportProgressWindow window(nullptr, "Transfer Progress", 200, 40, true, "&Cancel", {});
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

// The program's own close (the import's end) still closes the window; a close from the window
// manager is refused and aborts, which only a real window manager can send (checked by hand).
TEST(ImportProgressWindow, TheProgramsOwnCloseGoesThrough) {
    ensureApplication();
    int aborts = 0;
    ImportProgressWindow window(nullptr, "Transfer Progress", 200, 40, true, "&Cancel", [&aborts] { ++aborts; });
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(aborts, 0);
}

// The given width stays unless the caption needs more room beside the title bar's icon; then
// the window, its button and a full bar span the wider window.
TEST(ImportProgressWindow, WidensOnlyForACaptionThatNeedsIt) {
    const struct {
        int captionAdvance, given, expected;
    } cases[] = {{110, 200, 200}, {120, 200, 200}, {121, 200, 201}, {300, 200, 380}, {0, 200, 200}};
    for (const auto &c : cases)
        EXPECT_EQ(progressWindowWidth(c.captionAdvance, c.given), c.expected) << c.captionAdvance;

    ensureApplication();
    ImportProgressWindow fits(nullptr, "Transfer Progress", 200, 40, true, "&Cancel", {});
    EXPECT_EQ(fits.width(), 200);

    const QString longCaption = "Transfer Progress of a much longer caption than the window";
    QtTransferProgress progress(nullptr);
    progress.showWindow(longCaption, 200, 40, true, "&Cancel", {});
    ImportProgressWindow *wide = progress.window();
    EXPECT_GT(wide->width(), 200);
    EXPECT_EQ(wide->abortButton()->width(), wide->width());
    progress.drawProgress(200, 100);
    EXPECT_EQ(wide->grab().toImage().pixelColor(wide->width() - 1, 5), QColor(Qt::red));
}

}  // namespace
