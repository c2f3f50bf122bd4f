#include "ui/framework/resources/DivururHelper.h"

#include "ui/kit/Color.h"

bool DivururHelper::isDarkTheme() { return kit::Appearance::current().dark; }
