#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

// A small real file system for tests of full disks and read-only folders: a tmpfs
// mounted over a temporary folder. Mounting needs root (as CI runs); elsewhere
// isMounted() is false and why() says so, for the test to skip with.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes = 256)
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral(
                "full-disk and read-only tests mount a small tmpfs, which needs root");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        if (::mount("pvx-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            m_why = QStringLiteral("this system refuses to mount a tmpfs: ") +
                    QString::fromLocal8Bit(::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Takes every free block with a file of its own.
    void fill()
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
    }
    // Frees the disk again.
    void empty() { QFile::remove(path(QStringLiteral("filler"))); }

    // The whole file system becomes read-only (or writable again).
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("pvx-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags,
                       nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    if (!(disk).isMounted())                                                                       \
    QSKIP(qPrintable((disk).why()))
