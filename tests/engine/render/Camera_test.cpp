/*
 * Checks how a camera converts between screen points and world points, and that its matrices, view
 * width and choice of main camera agree with that. Place builds an object with a camera in the
 * fixture's runtime, and the tests compare its answers with values from trigonometry, with round
 * trips or with the matrices. A screen point holds pixels in x and y, with y growing upwards, and
 * the depth along the view direction in z. Tests that need another screen size install a
 * ScriptedPointer through Input::Use and hold the result in a local while they measure.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

// The screen that applies while a test has installed no pointer of its own; expected values are
// derived from it rather than from fixed pixels where the shape matters.
constexpr Vector2 screen = Input::DefaultScreenSize;

// The tolerance is absolute and applies to each axis by itself. The checks are not fatal, so one
// bad point reports all its wrong axes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public Testing::EngineTest {
protected:
    // Adds a further object on each call, so cameras placed earlier in a test remain in the
    // runtime. The angles are in degrees.
    Camera& Place(const Vector3& position, const Vector3& eulerDegrees, std::string name = "Camera") {
        GameObject& object = runtime.CreateObject(std::move(name));
        object.SetPosition(position);
        object.SetLocalEulerAngles(eulerDegrees);
        return object.AddComponent<Camera>();
    }
};

struct CameraPose {
    Vector3 position;
    Vector3 euler;
    Vector3 forward; // worked out by hand: x tilts the view down, y turns it right
};

// The second pose is tilted down by 30 degrees, which gives (0, -sin 30°, cos 30°) = (0, -0.5,
// 0.866). In the last one the 25 degrees about z only roll the picture, so the forward direction
// is that of the half turn alone.
const CameraPose placements[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 12.0f, -20.0f}, {30.0f, 0.0f, 0.0f}, {0.0f, -0.5f, std::sqrt(3.0f) / 2.0f}},
    {{3.0f, -1.0f, 7.0f}, {0.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    {{-2.0f, 4.0f, 1.0f}, {0.0f, 180.0f, 25.0f}, {0.0f, 0.0f, -1.0f}},
};

TEST_F(CameraTest, ScreenCentreAtDepthLiesThatFarAlongTheViewDirection) {
    for (const CameraPose& p : placements) {
        SCOPED_TRACE(testing::Message() << "turned " << p.euler.x << ", " << p.euler.y << ", " << p.euler.z);
        const Camera& camera = Place(p.position, p.euler);
        // For the second pose and depth 25 the expected point is (0, 12 - 12.5, -20 + 21.65) = (0,
        // -0.5, 1.65). The tolerance grows with the depth because the rounding error does: 0.0005
        // at 0.5 and 0.3 at 300.
        for (const float depth : {0.5f, 25.0f, 300.0f}) {
            ExpectNear(camera.ScreenToWorldPoint({screen.x / 2.0f, screen.y / 2.0f, depth}),
                       p.position + p.forward * depth, 1e-3f * depth);
        }
    }
}

TEST_F(CameraTest, ScreenToWorldToScreenRoundTrips) {
    // Two opposite corners and two points off the centre, at different depths, so swapped axes or
    // a flipped y would show.
    const Vector3 screenPoints[] = {
        {0.0f, 0.0f, 25.0f}, {screen.x, screen.y, 25.0f}, {100.0f, 1700.0f, 3.0f}, {900.0f, 40.0f, 80.0f}};
    for (const CameraPose& p : placements) {
        SCOPED_TRACE(testing::Message() << "turned " << p.euler.x << ", " << p.euler.y << ", " << p.euler.z);
        Camera& camera = Place(p.position, p.euler);
        // Differs from the 60 degrees that other tests rely on as the default, so both directions
        // must use the value that was set.
        camera.SetFieldOfView(45.0f);
        for (const Vector3& point : screenPoints) {
            ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(point)), point, 1e-2f);
        }
        // The added offset is about 1.15 long, so the point stays well in front of the camera, at
        // a depth of at least 8.8, in each pose.
        const Vector3 world = p.position + p.forward * 10.0f + Vector3(0.5f, -1.0f, 0.25f);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-4f);
    }
}

// The ball steers by the world x under the finger at depth 25: for a camera looking down +z,
// level or tilted down at the track, a finger moving right must move that point to +x.
TEST_F(CameraTest, PointerMovingRightMovesTheWorldPointToPlusX) {
    const Camera& level = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // The screen's full width at depth 25 with 60 degrees up and down, on a 9:16 screen.
    const float width = 2.0f * 25.0f * std::tan(glm::radians(30.0f)) * screen.x / screen.y;
    // Both points share the same height and depth, so their difference is the full width, about
    // 16.24, and lies purely along x.
    const Vector3 left = level.ScreenToWorldPoint({0.0f, 300.0f, 25.0f});
    const Vector3 right = level.ScreenToWorldPoint({screen.x, 300.0f, 25.0f});
    ExpectNear(right - left, {width, 0.0f, 0.0f}, 1e-3f);

    const Camera& tilted = Place({0.0f, 10.0f, -8.0f}, {35.0f, 0.0f, 0.0f});
    // Lower than any x the view reaches, so the first point passes the comparison and the later
    // ones are checked against their neighbour.
    float lastX = -1e9f;
    for (float x = 0.0f; x <= screen.x; x += 120.0f) {
        const Vector3 point = tilted.ScreenToWorldPoint({x, 900.0f, 25.0f});
        EXPECT_GT(point.x, lastX);
        lastX = point.x;
    }
    const Vector3 low = tilted.ScreenToWorldPoint({540.0f, 100.0f, 25.0f});
    const Vector3 high = tilted.ScreenToWorldPoint({540.0f, 1800.0f, 25.0f});
    // Exact equality is meant: a tilt about the x axis leaves x alone, so it depends only on the
    // screen's x and the depth.
    EXPECT_EQ(low.x, high.x);
    EXPECT_GT(high.y, low.y); // up the screen is up and further along the track
    EXPECT_GT(high.z, low.z);
}

// The holder has no offset of its own, so the camera stands at the rig's (1, 2, 3) and looks along
// +x after the quarter turn. Ten units ahead is (11, 2, 3); if the rig's scale of 3 counted, the
// point would land at x = 31.
TEST_F(CameraTest, PlacementComesFromTheWorldRotationWithoutScale) {
    GameObject& rig = runtime.CreateObject("Rig");
    rig.SetPosition({1.0f, 2.0f, 3.0f});
    rig.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    rig.SetLocalScale({3.0f, 3.0f, 3.0f});
    GameObject& holder = rig.CreateChild("Camera");
    holder.SetLocalScale({0.5f, 2.0f, 1.0f});
    const Camera& camera = holder.AddComponent<Camera>();
    ExpectNear(camera.ScreenToWorldPoint({screen.x / 2.0f, screen.y / 2.0f, 10.0f}), {11.0f, 2.0f, 3.0f},
               1e-4f);
}

// The renderer will draw through the matrices; they must put a point where WorldToScreenPoint says.
TEST_F(CameraTest, ViewAndProjectionAgreeWithWorldToScreenPoint) {
    Camera& camera = Place({0.0f, 12.0f, -20.0f}, {30.0f, 15.0f, 0.0f});
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(200.0f);
    const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Takes a screen point to the world by the conversion and on to clip space by the matrices, so
    // a mismatch between the two paths shows up as a shifted pixel.
    const auto clipOf = [&](const Vector3& screenPoint) {
        return viewProjection * Vector4(camera.ScreenToWorldPoint(screenPoint), 1.0f);
    };
    for (const Vector3 point : {Vector3(200.0f, 300.0f, 25.0f), Vector3(1000.0f, 1500.0f, 70.0f)}) {
        const Vector4 clip = clipOf(point);
        // Dividing by w gives -1 to 1 across the screen; adding 1, halving and multiplying by the
        // width turns that into pixels, so 0 becomes the middle column.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * screen.x, point.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * screen.y, point.y, 1e-2f);
    }
    // Depths equal to the near and far planes must come out at -1 and 1, the range OpenGL uses.
    // The far point is off the centre on purpose: depth is measured along the view direction, not
    // as distance from the eye.
    const Vector4 nearPoint = clipOf({540.0f, 960.0f, 0.5f});
    const Vector4 farPoint = clipOf({100.0f, 1800.0f, 200.0f});
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheInstalledScreen) {
    const Camera& camera = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera.Aspect(), screen.x / screen.y);
    // Installed after the camera was made, so an aspect worked out once at creation would fail the
    // next check.
    ScriptedPointer landscape(runtime.GetClock(), Vector2(1920.0f, 1080.0f));
    const auto installed = Input::Use(landscape);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
    // The upper right corner at depth 1 is half the view's height and width: tan 30° = 0.577 and
    // 0.577 · 16/9 = 1.026.
    const Vector3 corner = camera.ScreenToWorldPoint({1920.0f, 1080.0f, 1.0f});
    EXPECT_NEAR(corner.y, std::tan(glm::radians(30.0f)), 1e-5f);
    EXPECT_NEAR(corner.x, std::tan(glm::radians(30.0f)) * 1920.0f / 1080.0f, 1e-5f);
}

// A phone taller than 9:16 must not lose the sides of the track; a wider window shows more
// at the sides and keeps the height. The projection agrees with the screen conversion.
TEST_F(CameraTest, NarrowScreensKeepTheWidthOfTheNarrowestAspect) {
    Camera& camera = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    camera.SetNarrowestAspect(9.0f / 16.0f);
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float halfWidthAtReference = halfHeight * 9.0f / 16.0f;
    struct ScreenCase {
        Vector2 size;
        Vector2 halfView; // at depth 1
    };
    // With 60 degrees the half height is 0.577 and the half width at 9:16 is 0.325. The tall
    // second screen keeps 0.325 across and grows to 0.704 up; the wide third one keeps 0.577 up
    // and grows to 0.770 across.
    const ScreenCase cases[] = {
        {{1080.0f, 1920.0f}, {halfWidthAtReference, halfHeight}},
        {{1080.0f, 2340.0f}, {halfWidthAtReference, halfWidthAtReference * 2340.0f / 1080.0f}},
        {{1600.0f, 1200.0f}, {halfHeight * 1600.0f / 1200.0f, halfHeight}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        ScriptedPointer shaped(runtime.GetClock(), c.size);
        const auto installed = Input::Use(shaped);
        // The camera stands unturned at the origin, so the world point of the upper right corner
        // is half the view itself.
        ExpectNear(camera.ScreenToWorldPoint({c.size.x, c.size.y, 1.0f}), {c.halfView, 1.0f}, 1e-5f);
        // A point halfway from the centre to the corner must land at 0.5 on both axes, whatever
        // the screen's shape.
        const Vector4 clip =
            camera.ProjectionMatrix() * camera.ViewMatrix() * Vector4(c.halfView * 0.5f, 1.0f, 1.0f);
        EXPECT_NEAR(clip.x / clip.w, 0.5f, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 0.5f, 1e-4f);
    }
}

// The width a view of a given shape shows at a depth, at the vertical field of view: what a
// screen of that shape shows, and the same on a screen of any other shape and wherever the
// camera stands.
TEST_F(CameraTest, ViewWidthAtAShapeIsWhatAScreenOfThatShapeShows) {
    Camera& camera = Place({2.0f, 9.0f, -12.0f}, {25.0f, 0.0f, 0.0f});
    camera.SetFieldOfView(50.0f);
    camera.SetNarrowestAspect(9.0f / 16.0f);
    // The camera is tilted about x only, so the screen's horizontal is the world's x axis and the
    // difference in x is the whole width: 2 · 25 · tan 25° · 9/16 = 13.11.
    const float phone = camera.ScreenToWorldPoint({screen.x, 0.0f, 25.0f}).x -
                        camera.ScreenToWorldPoint({0.0f, 0.0f, 25.0f}).x;
    EXPECT_NEAR(camera.ViewWidthAt(25.0f, screen.x / screen.y), phone, 1e-4f);
    ScriptedPointer landscape(runtime.GetClock(), Vector2(1920.0f, 1080.0f));
    const auto installed = Input::Use(landscape);
    camera.Object().SetPosition({-7.0f, 3.0f, 40.0f});
    EXPECT_NEAR(camera.ViewWidthAt(25.0f, screen.x / screen.y), phone, 1e-4f);
    // The wide shape keeps the vertical angle and gives 2 · 25 · tan 25° · 16/9, about 41.45.
    EXPECT_NEAR(camera.ViewWidthAt(25.0f, 1920.0f / 1080.0f),
                camera.ScreenToWorldPoint({1920.0f, 0.0f, 25.0f}).x -
                    camera.ScreenToWorldPoint({0.0f, 0.0f, 25.0f}).x,
                1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& unmarked = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, "Unmarked");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, "First");
    Camera& second = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, "Second");
    // Marked in the reverse of the order they were enabled in, so the check below tells that
    // enabling decides and marking order does not.
    second.SetMain(true);
    first.SetMain(true);
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true); // enabled again: now after the second
    EXPECT_EQ(Camera::Main(), &second);
    // Switching off the object takes its camera out of the choice just as disabling the component
    // does.
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The second camera is still inactive and the third is not marked, so no candidate is left.
    runtime.DestroyImmediate(first.Object());
    EXPECT_EQ(Camera::Main(), nullptr);
    unmarked.SetMain(true);
    EXPECT_EQ(Camera::Main(), &unmarked);
}

TEST_F(CameraTest, DepthTextureModeIsKeptAndCopied) {
    Camera& camera = Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera.GetDepthTextureMode(), DepthTextureMode::None);
    camera.SetDepthTextureMode(DepthTextureMode::Depth);
    camera.SetMain(true);
    camera.SetFieldOfView(40.0f);
    // Values are set away from their defaults before the copy is made; otherwise a copy that took
    // nothing over could pass.
    const GameObject& copy = runtime.Instantiate(camera.Object());
    const Camera& copied = *copy.GetComponent<Camera>();
    EXPECT_EQ(copied.GetDepthTextureMode(), DepthTextureMode::Depth);
    EXPECT_TRUE(copied.IsMain());
    EXPECT_EQ(copied.FieldOfView(), 40.0f);
    EXPECT_EQ(Camera::Main(), &camera); // the copy was enabled after it
}

} // namespace
} // namespace Engine
