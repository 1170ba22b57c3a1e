// The floor the report's PDF is held against: the report's own drawing commands, recorded page
// by page before the clock starts, replayed through a plain QPainter into a PDF writer at the
// report's resolution. Only Qt's work is timed: shaping every text in its font at its place,
// filling every rule, and writing the file. The report is the companion program's, made from
// the same options.
//   bench_pdf_replay --dir DIR [--locale NAME] report [REPORT OPTIONS] --pdf OUT.pdf
// prints "replay MILLISECONDS" and "pages N".
#include "cli/CliOptions.h"
#include "cli/CliReport.h"
#include "cli/CliSession.h"
#include "report/render/PageOutput.h"
#include "report/render/PageRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <variant>
#include <vector>

// GCC takes a moved std::variant holding a QString for uninitialised; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// What a page asks of its painter, as the paint engine sees it: state changes, texts at their
// baselines (a laid-out text arrives line by line) and filled rectangles.
struct SetState {
    QPaintEngine::DirtyFlags changed;
    QFont font;
    QPen pen;
    QBrush brush;
    QTransform transform;
    bool clipped = false;
    QRegion clip;
};
struct Text {
    QPointF baseline;
    QString text;
};
struct Rects {
    std::vector<QRectF> rects;
};
using Command = std::variant<SetState, Text, Rects>;

struct RecordedPage {
    QPageSize size;
    std::vector<Command> commands;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    std::vector<Command> *into = nullptr;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &state) override {
        const QPaintEngine::DirtyFlags dirty = state.state();
        current_.changed = dirty;
        if (dirty & DirtyFont) current_.font = state.font();
        if (dirty & DirtyPen) current_.pen = state.pen();
        if (dirty & DirtyBrush) current_.brush = state.brush();
        if (dirty & DirtyTransform) current_.transform = state.transform();
        // The painter knows the clip that holds after a restore; the flags alone do not say.
        if (dirty & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) {
            current_.clipped = painter()->hasClipping();
            current_.clip = current_.clipped ? painter()->clipRegion() : QRegion();
        }
        into->push_back(current_);
    }
    void drawTextItem(const QPointF &baseline, const QTextItem &item) override {
        into->push_back(Text{baseline, item.text()});
    }
    void drawRects(const QRectF *rects, int count) override {
        into->push_back(Rects{std::vector<QRectF>(rects, rects + count)});
    }
    void drawRects(const QRect *rects, int count) override {
        Rects all;
        for (int i = 0; i < count; ++i) all.rects.push_back(rects[i]);
        into->push_back(std::move(all));
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

private:
    SetState current_;
};

// A device with the PDF writer's size and resolution, so that fonts and texts are laid out
// exactly as on the PDF page.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QPageSize &size) : pixels_(size.sizePixels(pdfDotsPerInch)) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return pixels_.width();
        case PdmHeight: return pixels_.height();
        case PdmWidthMM: return int(pixels_.width() * 25.4 / pdfDotsPerInch);
        case PdmHeightMM: return int(pixels_.height() * 25.4 / pdfDotsPerInch);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return pdfDotsPerInch;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize pixels_;
};

std::vector<RecordedPage> recordPages(TppReport &report) {
    std::vector<RecordedPage> pages;
    for (int n = 1; n <= report.pageCount(); ++n) {
        const TppPage page = report.page(n);
        const TppPageDefinition &paper = page.pageDefinition;
        RecordedPage recorded{
            QPageSize(QSizeF(paper.mmPaperWidth / 1000.0, paper.mmPaperHeight / 1000.0), QPageSize::Millimeter), {}};
        RecordingDevice device(recorded.size);
        device.engine.into = &recorded.commands;
        QPainter painter(&device);
        PageDrawer(painter, pdfDotsPerInch).draw(page);
        painter.end();
        pages.push_back(std::move(recorded));
    }
    return pages;
}

void play(QPainter &painter, const std::vector<Command> &commands) {
    for (const Command &command : commands) {
        if (const auto *state = std::get_if<SetState>(&command)) {
            const QPaintEngine::DirtyFlags changed = state->changed;
            if (changed & QPaintEngine::DirtyFont) painter.setFont(state->font);
            if (changed & QPaintEngine::DirtyPen) painter.setPen(state->pen);
            if (changed & QPaintEngine::DirtyBrush) painter.setBrush(state->brush);
            if (changed & QPaintEngine::DirtyTransform) painter.setTransform(state->transform);
            if (changed &
                (QPaintEngine::DirtyClipEnabled | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath)) {
                if (state->clipped) painter.setClipRegion(state->clip);
                else painter.setClipping(false);
            }
        } else if (const auto *text = std::get_if<Text>(&command)) {
            painter.drawText(text->baseline, text->text);
        } else {
            const auto &rects = std::get<Rects>(command).rects;
            painter.drawRects(rects.data(), int(rects.size()));
        }
    }
}

bool replay(const QString &fileName, const std::vector<RecordedPage> &pages) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&file);
    writer.setResolution(pdfDotsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!pages.empty()) writer.setPageSize(pages.front().size);
    QPainter painter(&writer);
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) {
            writer.setPageSize(pages[n].size);
            writer.newPage();
        }
        play(painter, pages[n].commands);
    }
    return painter.end();
}

}  // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const CliOptions options = parseCliOptions(app.arguments().mid(1));
    if (options.output != ReportOutput::Pdf) {
        std::fprintf(stderr, "usage: bench_pdf_replay --dir DIR [--locale NAME] report [OPTIONS] --pdf OUT.pdf\n");
        return 2;
    }
    CliSession session(options);
    CliReport run(session, options);
    const std::vector<RecordedPage> pages = recordPages(run.report());
    QElapsedTimer clock;
    clock.start();
    if (!replay(options.outputFile, pages)) return 1;
    std::printf("replay %lld\npages %zu\n", static_cast<long long>(clock.elapsed()), pages.size());
    return 0;
}
