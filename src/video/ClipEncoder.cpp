/*
 * Encodes a run of 32-bit BGR0 pictures into an MP4 (libx264), WebM (libvpx-vp9) or GIF clip with
 * the FFmpeg libraries, streaming the output through a QSaveFile. The calls go open, then for a
 * GIF one addPaletteSample per picture and endPalette, then addFrame or repeatFrame once per clip
 * frame, and finally finish. Each picture is scaled by swscale into `placed` and copied into its
 * rectangle of `frame`, whose margins keep the background painted at open. MP4 and WebM frames go
 * straight to the encoder; GIF frames pass through a filter graph, which first builds one palette
 * from the samples and then maps the frames onto it.
 */
#include "video/ClipEncoder.h"

#include "core/files/SafeWrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {

// The buffer starts zeroed, so the text is terminated whatever av_strerror writes.
QString avText(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromLocal8Bit(buf);
}

// Always returns false, so callers can write return fail(...) directly; a non-zero library code
// appends its text in parentheses, as "what (text)".
bool fail(QString *error, const QString &what, int code = 0)
{
    if (error)
        *error = code ? what + QStringLiteral(" (") + avText(code) + u')' : what;
    return false;
}

// The clip goes to a temporary file beside its place as it is encoded, and takes the
// place only when it is complete (QSaveFile, as the checked writer does): memory does
// not grow with the clip, and a clip failed or broken off leaves the old file as it
// was. The MP4 muxer goes back to fill in sizes.
struct StreamFile
{
    QSaveFile file;
    QString failure; // why the first write failed, for the player

    // A short write returns AVERROR(EIO) to the library; only the first failure's description is
    // kept, and later failures do not overwrite it.
    static int write(void *opaque, uint8_t *buf, int size)
    {
        auto *f = static_cast<StreamFile *>(opaque);
        if (f->file.write(reinterpret_cast<const char *>(buf), size) != size) {
            if (f->failure.isEmpty())
                f->failure = SafeWrite::describe(f->file);
            return AVERROR(EIO);
        }
        return size;
    }
    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        auto *f = static_cast<StreamFile *>(opaque);
        qint64 to = 0;
        // AVSEEK_FORCE is masked off, and AVSEEK_SIZE asks only for the length. A target before
        // the start is refused: at position 100, SEEK_CUR with -40 goes to 60, while -140 gives
        // EINVAL.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return f->file.size();
        case SEEK_SET:
            to = offset;
            break;
        case SEEK_CUR:
            to = f->file.pos() + offset;
            break;
        case SEEK_END:
            to = f->file.size() + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (to < 0 || !f->file.seek(to))
            return AVERROR(EINVAL);
        return to;
    }
};

// An even size for the formats that halve the colour planes.
int even(int v)
{
    // Clears the lowest bit and keeps at least 2: 641 gives 640, and 1 gives 0, then 2.
    return qMax(2, v & ~1);
}

} // namespace

struct ClipEncoder::Private
{
    Format format = Format::Mp4;
    int fps = 30;
    QSize frameSize;
    QSize picture;
    QRect place;
    quint32 background = 0;

    QString path;
    std::unique_ptr<StreamFile> file; // made with the codec, when frames begin
    AVIOContext *io = nullptr;
    AVFormatContext *mux = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    SwsContext *sws = nullptr;
    AVFrame *frame = nullptr;  // the frame as the encoder (or the GIF's filters) takes it
    AVFrame *placed = nullptr; // a picture converted and scaled, before it goes into place
    AVPacket *packet = nullptr;
    qint64 count = 0;      // frames of the clip so far, at its rate
    bool repeated = false; // the last of them repeats a picture not yet sent again
    bool headerWritten = false;

    // GIF: the palette is made in one filter graph, used in another.
    AVFilterGraph *graph = nullptr;
    AVFilterContext *source = nullptr;
    AVFilterContext *paletteSource = nullptr;
    AVFilterContext *sink = nullptr;
    AVFrame *palette = nullptr;
    AVFrame *filtered = nullptr;

    // The io buffer is freed by hand before the io context, because with custom IO the format
    // context does not free pb. The StreamFile member is destroyed after this body, once nothing
    // can write to it any more.
    ~Private()
    {
        avfilter_graph_free(&graph);
        av_frame_free(&palette);
        av_frame_free(&filtered);
        av_frame_free(&frame);
        av_frame_free(&placed);
        av_packet_free(&packet);
        sws_freeContext(sws);
        avcodec_free_context(&codec);
        if (mux)
            avformat_free_context(mux);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // The GIF graph takes the pictures' own packed format; the other encoders take yuv420p
    // directly.
    AVPixelFormat inputFormat() const
    {
        return format == Format::Gif ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
    }

    bool openCodec(QString *error);
    bool fillBackground(QString *error);
    bool draw(const uchar *bits, qsizetype stride, QString *error);
    bool send(AVFrame *f, QString *error);
    bool sendFrame(QString *error);
    bool drain(QString *error);
    bool startGraph(bool makePalette, QString *error);
    bool pushToGraph(AVFrame *f, QString *error);
};

ClipEncoder::ClipEncoder() : d(std::make_unique<Private>()) {}

ClipEncoder::~ClipEncoder() = default;

bool ClipEncoder::formatOf(const QString &path, Format *format)
{
    // Case does not matter, so "clip.MP4" gives Mp4; any other suffix returns false. format may be
    // null to test the name only.
    const QString suffix = QFileInfo(path).suffix().toLower();
    Format f;
    if (suffix == QLatin1String("mp4"))
        f = Format::Mp4;
    else if (suffix == QLatin1String("webm"))
        f = Format::WebM;
    else if (suffix == QLatin1String("gif"))
        f = Format::Gif;
    else
        return false;
    if (format)
        *format = f;
    return true;
}

QString ClipEncoder::suffixOf(Format format)
{
    switch (format) {
    case Format::Mp4:
        return QStringLiteral(".mp4");
    case Format::WebM:
        return QStringLiteral(".webm");
    case Format::Gif:
        return QStringLiteral(".gif");
    }
    return {};
}

QSize ClipEncoder::frameSize() const
{
    return d->frameSize;
}

qint64 ClipEncoder::frames() const
{
    return d->count;
}

bool ClipEncoder::needsPalette() const
{
    return d->format == Format::Gif;
}

bool ClipEncoder::open(Format format, QSize frame, int fps, QSize picture, QRect place,
                       quint32 background, const QString &path, QString *error)
{
    // Failures come back as errors; the libraries' own chatter stays off the terminal.
    av_log_set_level(AV_LOG_ERROR);
    // A fresh Private drops whatever an earlier open left, the codec, graph and file included.
    d = std::make_unique<Private>();
    d->path = path;
    d->format = format;
    d->fps = qBound(1, fps, 120);
    // A GIF keeps the given size; the other formats round each side down to even, so 641×481
    // becomes 640×480.
    d->frameSize = format == Format::Gif ? frame : QSize(even(frame.width()), even(frame.height()));
    d->picture = picture;
    d->background = background;
    // The colour planes of yuv420p hold one sample for two pixels each way.
    d->place = place & QRect(QPoint(), d->frameSize);
    // The place is clipped to the frame. For yuv420p its corner then moves to even coordinates,
    // its sides become even, and it is clipped again: (3,5) 101×51 becomes (2,4) 100×50.
    if (format != Format::Gif)
        d->place = QRect(d->place.x() & ~1, d->place.y() & ~1, even(d->place.width()),
                         even(d->place.height())) &
                   QRect(QPoint(), d->frameSize);
    if (d->frameSize.isEmpty() || picture.isEmpty() || d->place.isEmpty())
        return fail(error, QCoreApplication::translate("ClipEncoder", "неверный размер кадра"));

    // Point sampling is used when the picture already has the place's size, since nothing is
    // scaled; otherwise the scaling is fast bilinear.
    d->sws = sws_getContext(picture.width(), picture.height(), AV_PIX_FMT_BGR0, d->place.width(),
                            d->place.height(), d->inputFormat(),
                            picture == d->place.size() ? SWS_POINT : SWS_FAST_BILINEAR, nullptr,
                            nullptr, nullptr);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->sws || !d->frame || !d->packet)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    d->frame->format = d->inputFormat();
    d->frame->width = d->frameSize.width();
    d->frame->height = d->frameSize.height();
    if (const int r = av_frame_get_buffer(d->frame, 0); r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"), r);
    d->placed = av_frame_alloc();
    if (!d->placed)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    d->placed->format = d->inputFormat();
    d->placed->width = d->place.width();
    d->placed->height = d->place.height();
    if (const int r = av_frame_get_buffer(d->placed, 0); r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"), r);
    // The background goes into `frame` once; draw later overwrites only the place, so the margins
    // keep the background for the whole clip.
    if (!d->fillBackground(error))
        return false;
    // A GIF's codec is opened only in endPalette, once the palette exists; until then addFrame
    // refuses.
    if (format == Format::Gif)
        return d->startGraph(true, error);
    return d->openCodec(error);
}

bool ClipEncoder::Private::fillBackground(QString *error)
{
    // The whole frame in the background colour, converted as the pictures are.
    const int w = frameSize.width(), h = frameSize.height();
    QByteArray plain(qsizetype(w) * h * 4, Qt::Uninitialized);
    auto *px = reinterpret_cast<quint32 *>(plain.data());
    // The top byte is forced to 0xFF in every pixel; in BGR0 that byte is not read as colour.
    std::fill(px, px + qsizetype(w) * h, background | 0xFF000000u);
    SwsContext *whole = sws_getContext(w, h, AV_PIX_FMT_BGR0, w, h, inputFormat(), SWS_POINT,
                                       nullptr, nullptr, nullptr);
    if (!whole)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    const uint8_t *src[] = {reinterpret_cast<const uint8_t *>(plain.constData())};
    const int srcStride[] = {w * 4};
    // The converter writes straight into `frame`, so every plane of it, the colour planes
    // included, starts as the background.
    sws_scale(whole, src, srcStride, 0, h, frame->data, frame->linesize);
    sws_freeContext(whole);
    return true;
}

bool ClipEncoder::Private::openCodec(QString *error)
{
    const bool gif = format == Format::Gif;
    const char *codecName = format == Format::Mp4 ? "libx264" : gif ? "gif" : "libvpx-vp9";
    const AVCodec *c = avcodec_find_encoder_by_name(codecName);
    if (!c)
        return fail(error,
                    QCoreApplication::translate("ClipEncoder", "в системе нет кодировщика ") +
                        QLatin1String(codecName));
    const char *muxName = format == Format::Mp4 ? "mp4" : gif ? "gif" : "webm";
    if (const int r = avformat_alloc_output_context2(&mux, nullptr, muxName, nullptr); r < 0)
        return fail(
            error, QCoreApplication::translate("ClipEncoder", "формат файла не поддерживается"), r);

    codec = avcodec_alloc_context3(c);
    if (!codec)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    codec->width = frameSize.width();
    codec->height = frameSize.height();
    // A time base of 1/fps makes each pts a frame number; keyframes come at least every 10
    // seconds, which is 300 frames at 30 fps.
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->pix_fmt = gif ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    codec->gop_size = fps * 10;
    // Formats that want the codec headers up front get them in the extradata instead of in the
    // stream.
    if (mux->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *opts = nullptr;
    if (format == Format::Mp4) {
        // Flat colours and a few moving shapes: the fastest settings lose little here.
        av_dict_set(&opts, "preset", "ultrafast", 0);
        av_dict_set(&opts, "crf", "23", 0);
    } else if (format == Format::WebM) {
        av_dict_set(&opts, "deadline", "realtime", 0);
        av_dict_set(&opts, "cpu-used", "8", 0);
        av_dict_set(&opts, "row-mt", "1", 0);
        // With crf set and a bitrate of 0, libvpx encodes for constant quality.
        av_dict_set(&opts, "crf", "32", 0);
        av_dict_set(&opts, "b", "0", 0);
    }
    const int r = avcodec_open2(codec, c, &opts);
    av_dict_free(&opts);
    if (r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кодировщик не запускается"),
                    r);

    stream = avformat_new_stream(mux, nullptr);
    if (!stream)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    // The muxer may change the stream's time base when the header is written, so send rescales
    // each packet to it.
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    if (const int p = avcodec_parameters_from_context(stream->codecpar, codec); p < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кодировщик не запускается"),
                    p);

    // A path that names a folder, or ends in a separator, is refused before any file is created.
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return fail(error, QCoreApplication::translate("PvxCore", "неверное имя файла"));
    if (QFileInfo(path).isDir())
        return fail(error,
                    QCoreApplication::translate("PvxCore", "под этим именем уже есть папка"));
    file = std::make_unique<StreamFile>();
    file->file.setFileName(path);
    // A failed open is reported with the writer's description when there is one, and with a plain
    // message otherwise.
    if (!file->file.open(QIODevice::WriteOnly)) {
        const QString why = SafeWrite::describe(file->file);
        return fail(error, why.isEmpty()
                               ? QCoreApplication::translate("PvxCore", "файл не создаётся")
                               : why);
    }
    constexpr int BufferSize = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(BufferSize));
    // The buffer is 64 KiB, write-enabled and has no read callback. If the context cannot be made,
    // nothing owns the buffer yet, so it is freed here.
    io = buffer ? avio_alloc_context(buffer, BufferSize, 1, file.get(), nullptr, &StreamFile::write,
                                     &StreamFile::seek)
                : nullptr;
    if (!io) {
        av_free(buffer);
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    }
    mux->pb = io;
    // With this flag the library leaves pb to the caller, which is why ~Private frees it.
    mux->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int h = avformat_write_header(mux, nullptr); h < 0)
        return fail(error,
                    QCoreApplication::translate("ClipEncoder", "заголовок файла не записывается"),
                    h);
    // finish refuses to run unless the header has gone out.
    headerWritten = true;
    return true;
}

bool ClipEncoder::Private::startGraph(bool makePalette, QString *error)
{
    // The palette-making graph is freed here when the second graph, the one that uses the palette,
    // is built.
    avfilter_graph_free(&graph);
    graph = avfilter_graph_alloc();
    if (!graph)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    graph->nb_threads = 1;
    // The buffer source is given the frame size, BGR0 as its numeric format code and a time base
    // of 1/fps, matching the frames pushed into it.
    const QByteArray args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/%4")
                                .arg(frameSize.width())
                                .arg(frameSize.height())
                                .arg(int(AV_PIX_FMT_BGR0))
                                .arg(fps)
                                .toLatin1();
    int r = avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in",
                                         args.constData(), nullptr, graph);
    if (r >= 0)
        r = avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr,
                                         nullptr, graph);
    if (r < 0)
        return fail(
            error, QCoreApplication::translate("ClipEncoder", "фильтры палитры не запускаются"), r);
    AVFilterContext *work = nullptr;
    if (makePalette) {
        // Flat desk colours with smooth edges: one palette from all frames, the
        // background kept as it is.
        r = avfilter_graph_create_filter(&work, avfilter_get_by_name("palettegen"), "palette",
                                         "stats_mode=full:reserve_transparent=0", nullptr, graph);
        if (r >= 0)
            r = avfilter_link(source, 0, work, 0);
    } else {
        // The palette comes in as a 16×16 BGRA frame, one pixel per entry for 256 entries, on the
        // filter's second input.
        const QByteArray palArgs = QStringLiteral("video_size=16x16:pix_fmt=%1:time_base=1/%2")
                                       .arg(int(AV_PIX_FMT_BGRA))
                                       .arg(fps)
                                       .toLatin1();
        r = avfilter_graph_create_filter(&paletteSource, avfilter_get_by_name("buffer"), "pal",
                                         palArgs.constData(), nullptr, graph);
        if (r >= 0)
            r = avfilter_graph_create_filter(&work, avfilter_get_by_name("paletteuse"), "use",
                                             "dither=bayer:bayer_scale=5:diff_mode=rectangle",
                                             nullptr, graph);
        if (r >= 0)
            r = avfilter_link(source, 0, work, 0);
        if (r >= 0)
            r = avfilter_link(paletteSource, 0, work, 1);
    }
    if (r >= 0)
        r = avfilter_link(work, 0, sink, 0);
    if (r >= 0)
        r = avfilter_graph_config(graph, nullptr);
    if (r < 0)
        return fail(
            error, QCoreApplication::translate("ClipEncoder", "фильтры палитры не запускаются"), r);
    if (!makePalette) {
        // A clone is pushed so that `palette` itself stays; the buffer source takes the clone's
        // reference, and the emptied frame is then freed. The end-of-stream marker after it leaves
        // the filter with this one palette.
        AVFrame *pal = av_frame_clone(palette);
        if (!pal)
            return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
        pal->pts = 0;
        r = av_buffersrc_add_frame(paletteSource, pal);
        av_frame_free(&pal);
        if (r >= 0)
            r = av_buffersrc_add_frame(paletteSource, nullptr);
        if (r < 0)
            return fail(error, QCoreApplication::translate("ClipEncoder", "палитра не передаётся"),
                        r);
    }
    return true;
}

bool ClipEncoder::addPaletteSample(const uchar *bits, qsizetype stride, QString *error)
{
    // Samples are taken only for a GIF whose palette is not built yet: there is no graph for the
    // other formats, and a palette means endPalette has already run.
    if (!d->graph || d->palette)
        return fail(error, QCoreApplication::translate("ClipEncoder", "палитра уже готова"));
    if (!d->draw(bits, stride, error))
        return false;
    // Samples are numbered from 0 with count, which endPalette sets back to 0 for the clip itself.
    d->frame->pts = d->count++;
    return d->pushToGraph(d->frame, error);
}

bool ClipEncoder::endPalette(QString *error)
{
    // End of stream makes palettegen emit its one palette frame, which is read from the sink next.
    int r = av_buffersrc_add_frame(d->source, nullptr);
    if (r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "палитра не строится"), r);
    d->palette = av_frame_alloc();
    if (!d->palette)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    r = av_buffersink_get_frame(d->sink, d->palette);
    if (r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "палитра не строится"), r);
    d->count = 0;
    if (!d->startGraph(false, error))
        return false;
    return d->openCodec(error);
}

bool ClipEncoder::Private::draw(const uchar *bits, qsizetype stride, QString *error)
{
    // The converter writes whole blocks of pixels, past the end of a row that is not a
    // multiple of them: it fills a frame of the picture's own size, whose rows have room,
    // and the rows are then copied into their place in the clip's frame.
    const uint8_t *src[] = {bits};
    const int srcStride[] = {int(stride)};
    // sws_scale returns the number of rows it wrote, and none means the conversion failed.
    if (sws_scale(sws, src, srcStride, 0, picture.height(), placed->data, placed->linesize) <= 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не преобразуется"));
    // The graph may still hold a reference to `frame`; making it writable then copies it,
    // background and all, rather than change a frame in use.
    if (const int r = av_frame_make_writable(frame); r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"), r);
    const int x = place.x(), y = place.y();
    const int planes = format == Format::Gif ? 1 : 3;
    for (int i = 0; i < planes; ++i) {
        // Packed pixels take 4 bytes; the colour planes of yuv420p half the rows and columns.
        const int shift = i == 0 ? 0 : 1;
        const int bytes = format == Format::Gif ? 4 : 1;
        const int width = (place.width() >> shift) * bytes;
        // Worked for yuv420p with place (2,4) 100×50: plane 0 copies 50 rows of 100 bytes starting
        // at (2,4), and planes 1 and 2 each copy 25 rows of 50 bytes starting at (1,2). A GIF
        // frame has one plane of 4 bytes per pixel, so 400 bytes per row.
        uint8_t *to = frame->data[i] + (y >> shift) * frame->linesize[i] + (x >> shift) * bytes;
        const uint8_t *from = placed->data[i];
        for (int row = 0; row < place.height() >> shift; ++row)
            std::memcpy(to + row * frame->linesize[i], from + row * placed->linesize[i],
                        size_t(width));
    }
    return true;
}

bool ClipEncoder::Private::pushToGraph(AVFrame *f, QString *error)
{
    // Pushed through at once: the palette filter takes its count of each frame now, and
    // no frame waits in the graph for the end.
    if (const int r = av_buffersrc_add_frame_flags(
            source, f, AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_PUSH);
        r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не передаётся"), r);
    // While the samples go in, palettegen gives nothing until the end, so only the second graph is
    // drained to the encoder.
    if (palette)
        return drain(error);
    return true;
}

bool ClipEncoder::Private::send(AVFrame *f, QString *error)
{
    // A null frame puts the encoder into draining, as finish does; every packet that is ready
    // after each frame is taken and written at once.
    int r = avcodec_send_frame(codec, f);
    if (r < 0)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не кодируется"), r);
    while ((r = avcodec_receive_packet(codec, packet)) >= 0) {
        if (packet->duration <= 0)
            packet->duration = 1; // the last frame's; the others last until the next
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // When the write callback failed, its description is reported in place of the library's
        // code.
        r = av_interleaved_write_frame(mux, packet);
        if (r < 0 && !file->failure.isEmpty())
            return fail(error, file->failure);
        if (r < 0)
            return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не записывается"),
                        r);
    }
    // EAGAIN (the encoder wants more input) and EOF (fully drained) end the loop normally; any
    // other code is an error.
    if (r != AVERROR(EAGAIN) && r != AVERROR_EOF)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не кодируется"), r);
    return true;
}

// The GIF's frames that came out of the palette filter go to the encoder.
bool ClipEncoder::Private::drain(QString *error)
{
    if (!filtered && !(filtered = av_frame_alloc()))
        return fail(error, QCoreApplication::translate("ClipEncoder", "не хватает памяти"));
    int r;
    // The frame is unreferenced after each send, so the same AVFrame can take the next one.
    while ((r = av_buffersink_get_frame(sink, filtered)) >= 0) {
        const bool ok = send(filtered, error);
        av_frame_unref(filtered);
        if (!ok)
            return false;
    }
    if (r != AVERROR(EAGAIN) && r != AVERROR_EOF)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не передаётся"), r);
    return true;
}

bool ClipEncoder::addFrame(const uchar *bits, qsizetype stride, QString *error)
{
    // For a GIF the codec exists only after endPalette, so frames before it are refused.
    if (!d->codec)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кодировщик не готов"));
    if (!d->draw(bits, stride, error))
        return false;
    // count grows first, and sendFrame then stamps the frame with count − 1.
    ++d->count;
    return d->sendFrame(error);
}

bool ClipEncoder::repeatFrame(QString *error)
{
    if (!d->codec)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кодировщик не готов"));
    // A picture that stays is not encoded again: the next one comes later instead.
    ++d->count;
    // For example, addFrame, repeatFrame, repeatFrame, addFrame gives pts 0 and 3, so the first
    // picture lasts three frame times.
    d->repeated = true;
    return true;
}

bool ClipEncoder::Private::sendFrame(QString *error)
{
    frame->pts = count - 1;
    // Clearing repeated here means finish resends a picture only when the last calls were repeats.
    repeated = false;
    if (format == Format::Gif)
        return pushToGraph(frame, error);
    return send(frame, error);
}

bool ClipEncoder::finish(QString *error)
{
    if (!d->codec || !d->headerWritten)
        return fail(error, QCoreApplication::translate("ClipEncoder", "кодировщик не готов"));
    // A write that failed on the way says why, in the checked writer's words.
    const auto written = [this, error](bool ok) {
        if (!ok && !d->file->failure.isEmpty() && error)
            *error = d->file->failure;
        return ok;
    };
    // The last picture once more at the last frame's time, so that the clip lasts to
    // its end.
    if (d->repeated && !written(d->sendFrame(error)))
        return false;
    if (d->format == Format::Gif) {
        // The GIF source is closed first, so the palette filter lets out any frame it still holds,
        // and drain passes those frames to the encoder.
        if (const int r = av_buffersrc_add_frame(d->source, nullptr); r < 0)
            return fail(error, QCoreApplication::translate("ClipEncoder", "кадр не передаётся"), r);
        if (!written(d->drain(error)))
            return false;
    }
    // A null frame flushes the encoder's delayed packets into the file.
    if (!written(d->send(nullptr, error)))
        return false;
    if (const int r = av_write_trailer(d->mux); r < 0)
        return written(fail(
            error, QCoreApplication::translate("ClipEncoder", "конец файла не записывается"), r));
    // The 64 KiB IO buffer is pushed to the write callback; io->error then shows any failure the
    // callback reported.
    avio_flush(d->io);
    if (!d->file->failure.isEmpty() || d->io->error < 0)
        return written(
            fail(error, QCoreApplication::translate("PvxCore", "не все данные записаны")));
    // A write may only fill Qt's buffer: the flush is where a full disk shows, and the
    // commit must not put a short clip in the old one's place.
    QSaveFile &out = d->file->file;
    if (!out.flush()) {
        const QString why = SafeWrite::describe(out);
        return fail(error, why.isEmpty()
                               ? QCoreApplication::translate("PvxCore", "не все данные записаны")
                               : why);
    }
    if (!out.commit()) {
        const QString why = SafeWrite::describe(out);
        return fail(error, why.isEmpty()
                               ? QCoreApplication::translate(
                                     "PvxCore", "файл не удалось поставить на место старого")
                               : why);
    }
    return true;
}
