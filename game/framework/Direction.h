// Direction: which way a creature faces and walks; animations drawn facing left or right
// are picked by it.
#pragma once

enum class Direction { Right = 0, Left = 1 };
