// pvx-render RECORD OUT [--size WxH] [--fps N] [--turns A-B|last] [--names on|off]:
// plays a replay record as the match window draws it, with no window, and writes the
// clip OUT as MP4, WebM or GIF by its suffix, as it is encoded, through a temporary file
// beside OUT that takes its place at the end. A clip lasts at most an hour: a longer
// record is cut after a whole turn, and standard error says so. Frames are at most
// 3840x2160, 1 to 120 a second. A progress line goes to standard error;
// at the end standard output gets the frames, the length of the clip and the time the
// rendering took.

#include "desktop/clip/ClipMaker.h"
#include "video/ClipEncoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: pvx-render RECORD OUT.mp4|OUT.webm|OUT.gif [--size WxH] "
                         "[--fps N] [--turns A-B|last] [--names on|off]\n");
    return 2;
}

int refuse(const QString &path, const QString &why)
{
    std::fprintf(stderr, "pvx-render: %s: %s\n", qPrintable(path), qPrintable(why));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // No window: the desk is drawn into pictures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return usage();
    const QString record = args.takeFirst();
    const QString out = args.takeFirst();

    ClipMaker::Options options;
    bool lastOnly = false;
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (key == QLatin1String("--size")) {
            static const QRegularExpression re(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$"));
            const auto m = re.match(value);
            if (!m.hasMatch())
                return usage();
            options.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (key == QLatin1String("--fps")) {
            bool ok = false;
            options.fps = value.toInt(&ok);
            if (!ok)
                return usage();
        } else if (key == QLatin1String("--turns")) {
            static const QRegularExpression re(QStringLiteral("^(\\d{1,5})-(\\d{1,5})$"));
            const auto m = re.match(value);
            if (value == QLatin1String("last"))
                lastOnly = true;
            else if (m.hasMatch()) {
                options.firstTurn = m.captured(1).toInt();
                options.lastTurn = m.captured(2).toInt();
            } else
                return usage();
        } else if (key == QLatin1String("--names")) {
            if (value != QLatin1String("on") && value != QLatin1String("off"))
                return usage();
            options.names = value == QLatin1String("on");
        } else {
            return usage();
        }
    }
    if (!ClipEncoder::formatOf(out, nullptr))
        return refuse(out, QStringLiteral("the clip's name ends in .mp4, .webm or .gif"));

    QElapsedTimer clock;
    clock.start();
    ClipMaker maker;
    if (const QString why = maker.load(record); !why.isEmpty())
        return refuse(record, why);
    if (lastOnly)
        options.firstTurn = options.lastTurn = maker.turns();

    int shown = -1;
    const auto progress = [&](qint64 done, qint64 total) {
        const int percent = int(done * 100 / qMax<qint64>(1, total));
        if (percent != shown) {
            shown = percent;
            std::fprintf(stderr, "\rrendering %lld/%lld frames %3d%%", static_cast<long long>(done),
                         static_cast<long long>(total), percent);
            std::fflush(stderr);
        }
        return true;
    };
    QString error;
    const ClipMaker::Result result = maker.render(out, options, progress, &error);
    std::fprintf(stderr, "\n");
    if (result != ClipMaker::Result::Done)
        return refuse(out, error);

    // A record too long for one clip is cut: said where the progress goes, so that the
    // closing lines stay as they are.
    if (maker.cut())
        std::fprintf(stderr,
                     "pvx-render: %s: cut to turns %d-%d of %d: a clip lasts at most %lld "
                     "minutes\n",
                     qPrintable(record), maker.shownFrom(), maker.shownTo(),
                     options.lastTurn > 0 ? options.lastTurn : maker.turns(),
                     static_cast<long long>(ClipMaker::MaxTicks / ClipMaker::TicksPerSecond / 60));
    const qint64 frames = maker.framesWritten();
    std::printf("frames %lld\n", static_cast<long long>(frames));
    std::printf("seconds_of_video %.2f\n", double(frames) / options.fps);
    std::printf("render_s %.2f\n", clock.nsecsElapsed() / 1e9);
    return 0;
}
