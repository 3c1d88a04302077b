/*
 * Shows one progress amount in two forms, the bar's fill and a percentage text. The fill takes the
 * amount as it comes, while the text goes through rounding first, because summed float steps would
 * otherwise print long tails of digits.
 */
#include "game/screens/LoadingViewController.h"

#include "engine/core/LibraryCompat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Velmora {
namespace {

// Past this a double has no fraction to round, and scaling it by 100 could overflow.
constexpr double WholeNumbersFrom = 1e16;

// For example, 12.3456 scales to 1234.56, rounds to 1235 and gives 12.35, while the exact half
// 0.125 scales to 12.5 and goes to the even 12, giving 0.12.
double RoundToHundredths(double value) {
    if (std::abs(value) >= WholeNumbersFrom) {
        return value;
    }
    return std::nearbyint(value * 100.0) / 100.0; // the default rounding mode: halves to even
}

} // namespace

void LoadingViewController::ConnectLayout(ScreenLayout& layout) {
    loadingPercentText = layout.Text("loadingPercentText");
    loadingSliderImage = layout.Image("loadingSliderImage");
}

void LoadingViewController::OnShow() {
    loadingSliderImage.SetFillAmount(0.0f);
}

void LoadingViewController::OnClose() {
    loadingSliderImage.SetFillAmount(0.0f);
    Object().SetActive(false);
}

void LoadingViewController::SetLoadingAmount(float amount) {
    loadingSliderImage.SetFillAmount(amount);
    loadingPercentText.SetText(PercentText(amount));
}

std::string LoadingViewController::PercentText(float amount) {
    const float percent = amount * 100.0f;
    std::array<char, 32> digits{};
    const auto [end, error] =
        Engine::FloatToChars(digits.data(), digits.data() + digits.size(), RoundToHundredths(percent));
    // If the conversion fails, the range is empty and the text is just "%".
    std::string text(digits.data(), error == std::errc() ? end : digits.data());
    text += '%';
    return text;
}

} // namespace Velmora
