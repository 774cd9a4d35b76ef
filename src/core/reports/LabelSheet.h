#pragma once

// A sheet of self-adhesive labels on A4: how many across and down, the size
// of one label and where the first one starts, in millimetres.
struct LabelSheet
{
    int columns = 3;
    int rows = 8;
    double width = 70.0;
    double height = 37.0;
    double left = 0.0;
    double top = 0.5;

    // The labels lie on the page and are big enough to print on.
    bool IsValid() const;
};
