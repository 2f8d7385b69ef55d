#include "startup/ecranpresentation.h"

// MdiArea complete before the main window's header, which holds a QPointer to it.
#include "platform/mdi.h"
// clang-format off
#include "mainwindow/mdi_menu.h"
// clang-format on
#include "platform/failure.h"
#include "platform/mousepointer.h"
#include "platform/twips.h"
#include "startup/mod_menu.h"
#include "startup/windowplacement.h"

#include <QCoreApplication>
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
    label->setGeometry(twips::toPixels(left, top, width, height));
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
    const int border = twips::toPixelsX(BorderTwips);
    window->setLineWidth(border);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setGeometry(QRect(QPoint(border, border), twips::toPixels(7455, 4620)));
    window->setFixedSize(client->size() + QSize(2 * border, 2 * border));

    auto* timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &EcranPresentation::Timer1_Timer);

    auto* frame = new QGroupBox(client);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setGeometry(twips::toPixels(45, -15, 7380, 4590));

    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twips::toPixels(360, 720, 2400, 2400));
    image->setPixmap(QPixmap(QStringLiteral(":/images/splash.bmp")));
    image->setScaledContents(true);

    m_lblProductName = makeLabel(frame, "lblProductName", Mod_Menu::Produit, 20.25, Qt::AlignLeft,
                                 3240, 1200, 2265, 480);
    m_lblPlatform = makeLabel(frame, "lblPlatform", QStringLiteral("Windows 95, 98"), 15.75,
                              Qt::AlignRight, 4635, 2400, 2370, 360);
    m_lblVersion = makeLabel(frame, "lblVersion", QStringLiteral("Version 1"), 12, Qt::AlignRight,
                             5925, 2760, 1080, 285);

    m_clientArea = client;
    m_timer1 = timer;
    m_fraMainFrame = frame;
    m_image1 = image;
    return window;
}

void EcranPresentation::formLoad()
{
    W_Compteur = 0;
    m_timer1->start();
}

void EcranPresentation::windowGone()
{
    if (m_timer1)
        m_timer1->stop();
    m_clientArea = nullptr;
    m_timer1 = nullptr;
    m_fraMainFrame = nullptr;
    m_image1 = nullptr;
    m_lblProductName = nullptr;
    m_lblPlatform = nullptr;
    m_lblVersion = nullptr;
}

void EcranPresentation::showWindow(QWidget* window)
{
    windowplacement::centreOnScreen(window);
    window->show();
}

bool EcranPresentation::closeRequested()
{
    // No close control: only the hand-over unloads the splash, so that it always runs.
    return false;
}

QList<QObject*> EcranPresentation::controls() const
{
    return {m_timer1.data(),         m_fraMainFrame.data(), m_image1.data(),
            m_lblProductName.data(), m_lblPlatform.data(),  m_lblVersion.data()};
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
    const auto endWith = [this](const platform::Failure& failure) {
        // The message stands alone: no splash left behind it with the hourglass.
        if (window())
            window()->hide();
        platform::reportFailure(failure, platform::OnFailure::EndProgram);
    };
    try {
        platform::setMousePointer(platform::MousePointer::Hourglass);
        // The main window's load step lets its failures through to here.
        if (!mdiMenu().load())
            platform::fail(QStringLiteral("Chargement de la fenêtre principale"),
                           ErrorNumber::Fail);
        mdiMenu().InitialiserDroits();
        mdiMenu().show();
        platform::setMousePointer(platform::MousePointer::Default);
        unload();
    } catch (const platform::Failure& failure) {
        endWith(failure);
    } catch (const std::exception& e) {
        endWith(platform::Failure(QString::fromLocal8Bit(e.what()),
                                  ComError::make(ErrorNumber::Fail, QString())));
    } catch (...) {
        // Nothing may reach Qt's event loop, whatever a component threw.
        endWith(platform::Failure(QStringLiteral("exception inconnue"),
                                  ComError::make(ErrorNumber::Fail, QString())));
    }
}

EcranPresentation& ecranPresentation()
{
    static QPointer<EcranPresentation> instance;
    if (!instance)
        instance = new EcranPresentation(qApp);
    return *instance;
}
