#include "startup/ecranpresentation.h"

#include "mainwindow/mdi_menu.h"
#include "platform/failure.h"
#include "platform/mousepointer.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"
#include "startup/mod_menu.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <limits>

namespace {

// A fixed dialog frame: 3 pixels at 96 dots per inch.
constexpr int BorderTwips = 45;

QFont labelFont(double points)
{
    // Liberation Sans has Arial's metrics; use it where Arial is missing.
    static const bool hasArial = QFontDatabase::families().contains(QStringLiteral("Arial"));
    QFont font(hasArial ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, double points,
                  Qt::Alignment alignment, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(labelFont(points));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(platform::twips::toPixels(left, top, width, height));
    label->adjustSize(); // sized to its text, from its top left corner
    return label;
}

} // namespace

QWidget* EcranPresentation::createWindow()
{
    // No title bar and no task-bar button; nothing of the window answers keys or clicks.
    // The window system adds no frame to such a window: it draws its own fixed dialog
    // border around the client area.
    auto* window = new QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("EcranPresentation"));
    window->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const int border = platform::twips::toPixelsX(BorderTwips);
    window->setLineWidth(border);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setGeometry(QRect(QPoint(border, border), platform::twips::toPixels(7455, 4620)));
    window->setFixedSize(client->size() + QSize(2 * border, 2 * border));

    auto* timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &EcranPresentation::Timer1_Timer);

    auto* frame = new QGroupBox(client);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setGeometry(platform::twips::toPixels(45, -15, 7380, 4590));

    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(platform::twips::toPixels(360, 720, 2400, 2400));
    image->setPixmap(QPixmap(QStringLiteral(":/images/splash.bmp")));
    image->setScaledContents(true);

    m_ui = std::make_unique<Ui>(Ui{
        .clientArea = client,
        .timer1 = timer,
        .fraMainFrame = frame,
        .image1 = image,
        .lblProductName = makeLabel(frame, "lblProductName", Mod_Menu::Produit, 20.25,
                                    Qt::AlignLeft, 3240, 1200, 2265, 480),
        .lblPlatform = makeLabel(frame, "lblPlatform", QStringLiteral("Windows 95, 98"), 15.75,
                                 Qt::AlignRight, 4635, 2400, 2370, 360),
        .lblVersion = makeLabel(frame, "lblVersion", QStringLiteral("Version 1"), 12,
                                Qt::AlignRight, 5925, 2760, 1080, 285),
    });
    return window;
}

void EcranPresentation::formLoad()
{
    W_Compteur = 0;
    m_ui->timer1->start();
}

void EcranPresentation::windowGone()
{
    // The window goes later: no tick may come from it meanwhile.
    m_ui->timer1->stop();
    m_ui.reset();
}

void EcranPresentation::showWindow(QWidget* window)
{
    platform::showCentred(window);
}

bool EcranPresentation::closeRequested()
{
    // No close control: only the hand-over unloads the splash, so that it always runs.
    return false;
}

QList<QObject*> EcranPresentation::controls() const
{
    if (!m_ui)
        return {};
    return {m_ui->timer1,         m_ui->fraMainFrame, m_ui->image1,
            m_ui->lblProductName, m_ui->lblPlatform,  m_ui->lblVersion};
}

void EcranPresentation::Timer1_Timer()
{
    // Saturates, so that no run however long brings the count back round to 2.
    if (W_Compteur < std::numeric_limits<qint16>::max())
        ++W_Compteur;
    if (W_Compteur != 2)
        return;
    handOver();
}

void EcranPresentation::handOver()
{
    const auto steps = [this] {
        platform::setMousePointer(platform::MousePointer::Hourglass);
        // The main window's load step lets its failures through to here.
        if (!mdiMenu().load())
            platform::fail(QStringLiteral("Chargement de la fenêtre principale"),
                           com::ErrorNumber::Fail);
        mdiMenu().InitialiserDroits();
        mdiMenu().show();
        platform::setMousePointer(platform::MousePointer::Default);
        unload();
    };
    // The message stands alone: no splash left behind it with the hourglass.
    const auto hideSplash = [this] {
        if (window())
            window()->hide();
    };
    platform::guarded(platform::OnFailure::EndProgram, Mod_Menu::TitreMessage, steps, hideSplash);
}

EcranPresentation& ecranPresentation()
{
    return platform::soleForm<EcranPresentation>();
}
