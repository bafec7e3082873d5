#pragma once
// How a picture's see-through pixels were decided: none; the colour of its
// lower-left pixel (pages ask for that with the transp attribute); the GIF's
// own transparent colour or a colour the host gave; the picture's own alpha.

namespace norlo {

enum Transparency { NotTransp, LLCorner, TrGif, TrPng };

}  // namespace norlo
