/*
 * Converts between twips and pixels using the primary screen's logical DPI, read again on every
 * call; 96 DPI is assumed while there is no screen.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform::twips {
namespace {

constexpr double PerInch = 1440.0;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

double perPixelX()
{
    // 1440 / 96 gives 15 twips per pixel; at 120 DPI it gives 12.
    return PerInch / dpiX();
}

double perPixelY()
{
    return PerInch / dpiY();
}

int toPixelsX(double value)
{
    // Rounded to the nearest pixel: 100 twips at 96 DPI is 6.67 pixels and gives 7.
    return int(std::lround(value / perPixelX()));
}

int toPixelsY(double value)
{
    return int(std::lround(value / perPixelY()));
}

double fromPixelsX(int pixels)
{
    return pixels * perPixelX();
}

double fromPixelsY(int pixels)
{
    return pixels * perPixelY();
}

QSize toPixels(double width, double height)
{
    return {toPixelsX(width), toPixelsY(height)};
}

QRect toPixels(double left, double top, double width, double height)
{
    return {toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height)};
}

} // namespace platform::twips
