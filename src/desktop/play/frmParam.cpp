/*
 * Dialog that edits the match's graphics delay factor Gk. The field opens with the current value,
 * and the default button only fills in 1. OK writes the field back to the state and closes the
 * dialog, while Cancel closes it and leaves Gk as it was. The state is held by reference, so an
 * accepted value is seen at once by whoever owns it.
 */
#include "desktop/play/frmParam.h"

#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Numeric.h"
#include "desktop/platform/Platform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

frmParam::frmParam(MatchState &state, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state), m_platform(platform)
{
    setObjectName(QStringLiteral("frmParam"));
    setWindowTitle(tr("Настройка параметров Real-time"));

    auto *frame = new QGroupBox(tr("Графика"), this);
    auto *label = new QLabel(tr("Укажите коэффициент задержки вывода графики (от 0 "
                                "до 3). Если игра тормозит, сделайте это число "
                                "поменьше."),
                             frame);
    label->setWordWrap(true);
    txtGk = new QLineEdit(NumToText(m_state.Gk), frame);
    txtGk->setObjectName(QStringLiteral("txtGk"));
    // At most two characters, so any whole value from 0 to 3 fits. A two-digit entry such as 12
    // can still be typed, and OK then turns it down.
    txtGk->setMaxLength(2);
    auto *cmdDef = new QPushButton(tr("По умолчанию"), frame);
    cmdDef->setObjectName(QStringLiteral("cmdDef"));
    // Only the field changes here; Gk itself waits for OK.
    connect(cmdDef, &QPushButton::clicked, this, [this] { txtGk->setText(QStringLiteral("1")); });
    auto *row = new QHBoxLayout;
    row->addWidget(txtGk);
    row->addWidget(cmdDef);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(label);
    inner->addLayout(row);

    auto *cmdOK = new QPushButton(tr("ОК"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmParam::cmdOK);
    auto *cmdCancel = new QPushButton(tr("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    // The speeding fish at the top left, beside the frame.
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    const QPixmap fish(QStringLiteral("img1.gif"));
    // The picture is read from a relative file name. When it cannot be read, the label is hidden
    // and the frame takes the whole top row.
    if (!fish.isNull())
        picture->setPixmap(fish.scaled(64, 74, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setVisible(!fish.isNull());
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(frame, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setFixedWidth(420);
}

void frmParam::cmdOK()
{
    // A text that does not begin with a number counts as 0.
    const double g = roundHalfEven(TextToNum(txtGk->text()));
    // When the rounded value falls outside 0 to 3, for example 7 or 12, nothing is stored. The
    // dialog stays open after the message so the field can be corrected.
    if (g >= 0 && g <= 3) {
        m_state.Gk = qint16(g);
        accept();
        return;
    }
    m_platform.message(tr("Вы ввели некорректные данные."), UserDialogs::Icon::Information);
}
