#pragma once
// Marks the constructor that a storyboard or nib uses for a view (the platform's
// initialiser from a coder), where it differs from making the view in code.

namespace kit {

struct FromCoder {};

}
