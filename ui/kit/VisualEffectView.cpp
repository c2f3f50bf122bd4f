#include "ui/kit/VisualEffectView.h"

#include "ui/kit/Image.h"

namespace kit {

void VisualEffectView::draw(Rect, GraphicsContext& context) {
    Color c = Color::controlBackgroundColor().resolved(effectiveAppearance());
    context.fillRect(bounds(), Color(c.red(), c.green(), c.blue(), Translucency));
}

}  // namespace kit
