/*
 * Owns the timeline window and the period window, both made in the constructor without a Qt parent
 * and deleted in the destructor. The timeline's period requests go to Sdvig, which fills the
 * period window and swaps it in for the timeline. The period window's back button brings the
 * timeline back in its own window state. Requests from either window to go back to the menu or to
 * exit are passed on as this object's signals.
 */
#include "desktop/extras/Chronicle.h"

#include "desktop/extras/frmXronika.h"
#include "desktop/extras/frmXronikaInfo.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

// Each language has its own events file: the translation names it.
Chronicle::Chronicle(Platform &platform, QObject *parent)
    : QObject(parent), m_xronika(new frmXronika(platform)),
      m_info(new frmXronikaInfo(platform, tr("xron.dat")))
{
    // Neither window ends the application when it is the last one closed.
    m_xronika->setAttribute(Qt::WA_QuitOnClose, false);
    m_info->setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_xronika, &frmXronika::periodRequested, this, &Chronicle::Sdvig);
    connect(m_xronika, &frmXronika::backRequested, this, &Chronicle::backRequested);
    connect(m_xronika, &frmXronika::exitRequested, this, &Chronicle::exitRequested);
    connect(m_info, &frmXronikaInfo::backRequested, this, [this] { m_xronika->showFrom(m_info); });
    connect(m_info, &frmXronikaInfo::exitRequested, this, &Chronicle::exitRequested);
}

// The windows have no Qt parent, so this object deletes them itself.
Chronicle::~Chronicle()
{
    delete m_info;
    delete m_xronika;
}

void Chronicle::show(const QWidget *from)
{
    m_xronika->showFrom(from);
}

void Chronicle::Sdvig(int i)
{
    // The picture layout is the default; only the events of period 4 swap the picture for the
    // list.
    m_info->pic->show();
    m_info->List->hide();
    if (i >= 0 && i <= 3) {
        m_info->Text1->setPlainText(m_xronika->periodText(i));
        m_info->LoadPic(qint16(i));
        m_info->lblDate->setText(m_xronika->periodTitle(i));
    } else if (i == 4) {
        // If the events file cannot be read, nothing opens and the timeline stays shown.
        if (!m_info->LoadDat())
            return;
        m_info->Text1->setPlainText(m_xronika->S4);
        m_info->List->show();
        m_info->pic->hide();
        m_info->lblDate->setText(m_xronika->periodTitle(4) + tr(": Подробности"));
    } else {
        m_xronika->hide();
        return;
    }
    // The period window takes the timeline's window state while the timeline is still shown; only
    // then does the timeline hide.
    m_info->showFrom(m_xronika);
    m_xronika->hide();
}
