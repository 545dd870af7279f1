#pragma once
// One star in flight. Its cell stays empty while it falls; it joins the board when it lands.
// Kept by value in its column's list of falling stars.

struct Gem {
    int type = 0;     // colour 0 .. 4
    int sprite = -1;  // the star's picture: an id given out by BoardPictures, not owned
    float y = 0;      // height of the star's bottom edge in cells (row 3 is 3.0)
    float speed = 0;  // cells per frame, downwards
    int column = 0;   // the column it was created in (informational)
};
