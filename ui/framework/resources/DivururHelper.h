// Answers about the program's objects and look that many windows share, as class-level helpers.
#pragma once

class DivururHelper {
public:
    DivururHelper() = delete;

    // Whether the program currently shows the dark theme (the appearance of the system palette).
    static bool isDarkTheme();
};
