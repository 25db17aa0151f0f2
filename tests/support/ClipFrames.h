/*
 * Decodes every picture of a clip's best video stream with FFmpeg into 32-bit RGB images, each
 * paired with its time in frames of a given rate. read feeds the decoder that stream's packets in
 * file order, draining decoded frames after each send and again after an end-of-stream flush; one
 * cached scaler converts every frame at its own size. Codec name, pixel format and size come from
 * the stream's parameters.
 */
#pragma once

// Reads a clip back with FFmpeg's libraries, as a player would: every picture the file
// holds, decoded to 32-bit RGB, with its time in frames of the clip's rate.

#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

struct ClipFrames
{
    QString error; // "" when the file was read to its end
    QString codec; // "h264", "vp9", "gif"
    QString pixelFormat;
    QSize size;
    QList<QImage> pictures;
    QList<qint64> frameOf; // each picture's time, in frames at `fps`

    static ClipFrames read(const QString &path, int fps)
    {
        ClipFrames out;
        AVFormatContext *fmt = nullptr;
        if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) {
            out.error = QStringLiteral("not opened");
            return out;
        }
        AVCodecContext *dec = nullptr;
        AVFrame *frame = av_frame_alloc();
        AVPacket *packet = av_packet_alloc();
        SwsContext *sws = nullptr;
        // Sets the error and frees every FFmpeg object; every return after the file opens goes
        // through it, so an empty error means decoding ran to its end.
        const auto finish = [&](const QString &error) {
            out.error = error;
            sws_freeContext(sws);
            av_packet_free(&packet);
            av_frame_free(&frame);
            avcodec_free_context(&dec);
            avformat_close_input(&fmt);
            return out;
        };
        if (avformat_find_stream_info(fmt, nullptr) < 0)
            return finish(QStringLiteral("no stream info"));
        const AVCodec *codec = nullptr;
        const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (index < 0 || !codec)
            return finish(QStringLiteral("no video stream"));
        const AVStream *stream = fmt->streams[index];
        dec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(dec, stream->codecpar);
        if (avcodec_open2(dec, codec, nullptr) < 0)
            return finish(QStringLiteral("no decoder"));
        out.codec = QString::fromLatin1(codec->name);
        out.pixelFormat =
            QString::fromLatin1(av_get_pix_fmt_name(AVPixelFormat(stream->codecpar->format)));
        out.size = QSize(stream->codecpar->width, stream->codecpar->height);

        const auto take = [&]() {
            while (avcodec_receive_frame(dec, frame) >= 0) {
                QImage image(frame->width, frame->height, QImage::Format_RGB32);
                // Reuses the scaler while the frame's size and format stay the same, and makes a
                // new one only when they change.
                sws = sws_getCachedContext(
                    sws, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                    frame->height, AV_PIX_FMT_BGRA,
                    SWS_POINT | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
                uint8_t *dst[] = {image.bits()};
                const int stride[] = {int(image.bytesPerLine())};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
                // A frame with no timestamp counts as time 0.
                const int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE
                                        ? 0
                                        : frame->best_effort_timestamp;
                // Times count from the stream's start: with time base 1/12800, start 0 and
                // timestamp 1024, fps 25 gives 1024*25/12800 = 2.
                out.frameOf.append(av_rescale_q(
                    pts - (stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time),
                    stream->time_base, AVRational{1, fps}));
                out.pictures.append(image);
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(fmt, packet) >= 0) {
            // Packets of other streams, and packets the decoder refuses, are dropped without an
            // error.
            if (packet->stream_index == index && avcodec_send_packet(dec, packet) >= 0)
                take();
            av_packet_unref(packet);
        }
        // A null packet tells the decoder the input has ended, so the last take drains the frames
        // it still holds.
        avcodec_send_packet(dec, nullptr);
        take();
        return finish({});
    }
};
