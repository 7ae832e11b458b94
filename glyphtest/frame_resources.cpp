/*
 * Builds the standard frame resources from compiled-in XPM pictures: a toolbar picture and an
 * icon.
 */
#include "glyphtest/main_frame.h"

namespace glyphtest {
namespace {
#include "glyphtest/pictures/glyphtest.xpm"
#include "glyphtest/pictures/toolbar.xpm"
}  // namespace

FrameResources FrameResources::standard() {
    return {QPixmap(toolbar_xpm), QIcon(QPixmap(glyphtest_xpm))};
}

}  // namespace glyphtest
