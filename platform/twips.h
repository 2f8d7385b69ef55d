#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are in twips, 1440 to the inch; the screen's logical DPI turns them into
// pixels (15 twips to the pixel at 96 DPI).
namespace platform::twips {

double perPixelX();
double perPixelY();

int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);

QSize toPixels(double width, double height);
QRect toPixels(double left, double top, double width, double height);

} // namespace platform::twips
