// The animated cursor of the command buttons, read from its ".ani" file.

#include "desktop/platform/AniCursor.h"
// It needs an application of its own, made at its start.
#define PVX_FUZZ_OWN_INITIALIZE
#include "FuzzCheck.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzDefaultTimeout(argc, argv);
    // Cursors are pixmaps: they need a GUI application, which needs no screen here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const AniCursor cursor = AniCursor::fromData(fuzzBytes(data, size), &error);
    if (cursor.isEmpty()) {
        FUZZ_CHECK(!error.isEmpty() || cursor.frames().isEmpty());
        return 0;
    }
    FUZZ_CHECK(cursor.frames().size() <= AniCursor::MaxFrames);
    FUZZ_CHECK(quint32(cursor.steps().size()) <= AniCursor::MaxSteps);
    for (const AniCursor::Step &step : cursor.steps()) {
        FUZZ_CHECK(step.frame >= 0 && step.frame < cursor.frames().size());
        // A timer interval: never negative, never absurd.
        FUZZ_CHECK(step.ms >= 1000 / 60 && step.ms <= AniCursor::MaxStepMs);
    }
    return 0;
}
