#include "view/graphics.h"

#include "platform/device.h"

int Graphics::EnterGraphics() {
  if (!device_.Open()) return -1;
  screen_.graphicsMode = true;
  screen_.surface.pixels.fill(0);
  pen_ = 15;
  fillPattern_ = SolidPattern;
  fillColour_ = 15;
  font_ = 0;
  fontSize_ = 1;
  screen_.changed = true;
  device_.Record("mode graphics");
  return 0;
}
void Graphics::LeaveGraphics() {
  screen_.graphicsMode = false;
  screen_.changed = true;
  device_.Record("mode text");
}
void Graphics::ClearGraphics() { screen_.surface.pixels.fill(0); screen_.changed = true; }
void Graphics::SetPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= Surface::Width || y >= Surface::Height) return;
  screen_.surface.pixels[y * Surface::Width + x] = static_cast<uint8_t>(colour & 15);
  screen_.changed = true;
}
int Graphics::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Surface::Width || y >= Surface::Height) return 0;
  return screen_.surface.At(x, y);
}
void Graphics::SetPenColour(int colour) { pen_ = colour & 15; }
void Graphics::DrawLine(int, int, int, int) {}
void Graphics::DrawRect(int, int, int, int) {}
void Graphics::SetFill(const FillPattern& pattern, int colour) { fillPattern_ = pattern; fillColour_ = colour & 15; }
void Graphics::FillBar(int, int, int, int) {}
void Graphics::DrawCircle(int, int, int) {}
void Graphics::DrawArc(int, int, int, int, int, int) {}
void Graphics::FillRegion(int, int, int) {}
void Graphics::SetFont(int font, int, int size) { font_ = font; fontSize_ = size; }
void Graphics::DrawText(int, int, std::string_view) {}
