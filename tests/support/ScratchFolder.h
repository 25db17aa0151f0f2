#pragma once

#include <QDir>
#include <QTemporaryDir>

// The working folder of a test: emptied and entered before each test function, so the
// files one function writes never reach another.
class ScratchFolder
{
public:
    void enterEmpty()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        QDir::setCurrent(m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
