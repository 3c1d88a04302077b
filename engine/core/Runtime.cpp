/*
 * Runs the frame and owns the making and removal of objects. Step advances the clock, makes up the
 * fixed steps that are due, then goes through input, Starts, updates, drawing and end-of-frame
 * work in a set order. Component calls go through Lifecycle, while frame systems are called
 * directly. Removal takes stages: Destroy queues an object, DestroyImmediate tears it down and
 * detaches it, and the graveyard holds its memory until the frame is over, so code still running
 * inside the object stays valid.
 */
#include "engine/core/Runtime.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

Runtime::Runtime() : scenes(*this) {}

Runtime::~Runtime() {
    scenes.UnloadActive();
    // Cleared second, so that objects buried while the scene unloads are freed here as well.
    graveyard.clear();
}

void Runtime::AddSystem(FrameSystem& system) {
    // Only the pointer is kept, so a system must be removed before it dies. Systems are called in
    // the order they were added.
    systems.push_back(&system);
}

void Runtime::RemoveSystem(FrameSystem& system) {
    std::erase(systems, &system);
}

void Runtime::RefreshWaitClock(bool atEndOfFrame) {
    // The tasks get a snapshot, so this must run again after each change of time or step count and
    // before waits are resumed against it.
    tasks.SetClock({clock.FrameCount(), physicsSteps, clock.Time(), clock.UnscaledTime(), atEndOfFrame});
}

void Runtime::Step(float realSeconds) {
    inFrame = true;
    // A broken measurement would otherwise stick in the clock's times for good.
    const bool measured = std::isfinite(realSeconds) && realSeconds >= 0.0f;
    // A paused or badly measured frame still runs in full, with zero seconds.
    const float frameSeconds = applicationPaused || !measured ? 0.0f : realSeconds;
    clock.BeginFrame(frameSeconds);
    RefreshWaitClock(false);

    fixedAccumulator += static_cast<double>(clock.DeltaTime());
    const double fixedStep = static_cast<double>(clock.FixedDeltaTime());
    // With a fixed step of 0.25 and an empty accumulator, a DeltaTime of 0.375 runs one step and
    // carries 0.125 over. The 1e-9 lets a sum that rounding left just short still count as a step.
    // A fixed step of zero or less runs none.
    for (int steps = 0; fixedStep > 0.0 && fixedAccumulator + 1e-9 >= fixedStep; ++steps) {
        if (steps == MaxFixedStepsPerFrame) {
            // At the cap the remaining time is dropped, not carried over; otherwise slow frames
            // would leave ever more steps to the next ones.
            fixedAccumulator = 0.0;
            break;
        }
        fixedAccumulator -= fixedStep;
        RunTick(WantsFixedUpdate);
        for (FrameSystem* system : systems) {
            system->FixedStep(clock.FixedDeltaTime());
        }
        // Count and clock move on before the tasks resume, so a wait for this step sees it as
        // done.
        ++physicsSteps;
        clock.AdvanceFixed();
        RefreshWaitClock(false);
        tasks.ResumeAfterPhysicsStep();
    }

    for (FrameSystem* system : systems) {
        system->PollInput();
    }
    // After the fixed steps and input, and ahead of this frame's Update pass.
    RunStarts();
    RunTick(WantsUpdate);
    tasks.ResumeFrameWaits();
    RunTick(WantsLateUpdate);
    for (FrameSystem* system : systems) {
        system->Draw();
    }
    // The end-of-frame mark holds only while those waits resume. It is lowered before the systems
    // and the destroy callbacks run.
    RefreshWaitClock(true);
    tasks.ResumeEndOfFrame();
    RefreshWaitClock(false);
    for (FrameSystem* system : systems) {
        system->EndOfFrame();
    }
    // Destroys go before the scene change, and memory is freed last, when the callbacks that may
    // have been running inside a buried object have returned.
    RunDeferredDestroys();
    scenes.ApplyPending();
    graveyard.clear();
    inFrame = false;
}

void Runtime::ReportContentFailure(const ContentError& error) {
    // The first failure is kept; later ones are dropped.
    if (!contentFailure) {
        contentFailure = error;
    }
}

void Runtime::AddTicking(Component& component) {
    ticking.Add(component);
}

void Runtime::RemoveTicking(Component& component) {
    ticking.Remove(component);
}

void Runtime::QueueStart(Component& component) {
    pendingStarts.emplace_back(component);
}

void Runtime::RunStarts() {
    // Components that become active during these Starts wait for the next frame.
    std::vector<Ref<Component>> due;
    due.swap(pendingStarts);
    for (const Ref<Component>& ref : due) {
        Component* component = ref.Get();
        // A component switched off and on before its Start is queued twice, and the started flag
        // skips the second entry.
        if (component == nullptr || component->started) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            continue; // queued again by its next OnEnable
        }
        // Set before the call, so a Start that switches its own component off and on doesn't queue
        // it again.
        component->started = true;
        Lifecycle::Call(*component, &Component::Start, "Start");
    }
    // Only with nothing newly queued, as the swap and the end of due would lose those entries.
    if (pendingStarts.empty()) {
        due.clear();
        pendingStarts.swap(due); // keep the capacity
    }
}

void Runtime::RunTick(uint8_t which) {
    ticking.Pass(which, [which](Component& component) {
        switch (which) {
        case WantsUpdate:
            Lifecycle::Call(component, &Component::Update, "Update");
            break;
        case WantsLateUpdate:
            Lifecycle::Call(component, &Component::LateUpdate, "LateUpdate");
            break;
        default:
            Lifecycle::Call(component, &Component::FixedUpdate, "FixedUpdate");
            break;
        }
    });
}

GameObject& Runtime::CreateObject(std::string name) {
    return scenes.Active().CreateObject(std::move(name));
}

GameObject& Runtime::AddCopy(const GameObject& original, GameObject* parent) {
    // Under a parent the copy joins the parent's scene, or none when the parent is a template.
    Scene* scene = parent != nullptr ? parent->GetScene() : &scenes.Active();
    std::unique_ptr<GameObject> copy;
    {
        // Each original object and component is paired with its copy while the tree is built.
        // Apply waits until the tree is complete, because a pair may be needed by something copied
        // before it.
        CloneRemap remap;
        struct Copier {
            CloneRemap& remap;
            std::unique_ptr<GameObject> Copy(const GameObject& from) {
                auto to = std::make_unique<GameObject>(from.Name());
                remap.Map(&from, to.get());
                to->activeSelf = from.activeSelf;
                to->layer = from.layer;
                to->localPosition = from.localPosition;
                to->localRotation = from.localRotation;
                to->localScale = from.localScale;
                to->eulerHint = from.eulerHint;
                to->hasEulerHint = from.hasEulerHint;
                for (const auto& component : from.components) {
                    auto cloned = component->Clone();
                    remap.Map(component.get(), cloned.get());
                    cloned->owner = to.get();
                    to->components.push_back(std::move(cloned));
                }
                for (const auto& child : from.children) {
                    auto childCopy = Copy(*child);
                    childCopy->parent = to.get();
                    to->children.push_back(std::move(childCopy));
                }
                return to;
            }
        };
        copy = Copier{remap}.Copy(original);
        remap.Apply();
    }

    GameObject& placed = *copy;
    placed.parent = parent;
    placed.MarkMoved();
    if (parent != nullptr) {
        parent->children.push_back(std::move(copy));
    } else {
        scene->roots.push_back(std::move(copy));
    }
    Lifecycle::SetScene(placed, scene);
    // Flags only: the calls owed to the active part of the copy are the caller's to make.
    struct Flags {
        static void Set(GameObject& object) {
            object.activeInHierarchy =
                object.activeSelf && (object.parent == nullptr || object.parent->activeInHierarchy);
            for (auto& child : object.children) {
                Set(*child);
            }
        }
    };
    // Goes from the top down, since each object reads its parent's flag. Under an inactive parent
    // the whole copy is inactive, and Wake then makes no calls.
    Flags::Set(placed);
    return placed;
}

GameObject& Runtime::Instantiate(const GameObject& original, GameObject* parent) {
    // The copy keeps the original's local position, rotation and scale, now relative to the new
    // parent.
    GameObject& copy = AddCopy(original, parent);
    Lifecycle::Wake(copy);
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, const Vector3& position,
                                 const Quaternion& rotation) {
    // The copy is placed before it wakes, as the template's own position never shows.
    GameObject& copy = AddCopy(original, nullptr);
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    Lifecycle::Wake(copy);
    return copy;
}

void Runtime::Destroy(GameObject& object) {
    if (object.destroyRequested) {
        return;
    }
    // The object stays alive and active until the end of the frame; the flag keeps it from being
    // queued twice.
    object.destroyRequested = true;
    pendingDestroys.emplace_back(object);
}

void Runtime::Bury(std::unique_ptr<GameObject> object) {
    graveyard.push_back(std::move(object));
}

void Runtime::DestroyImmediate(GameObject& object) {
    if (object.IsTornDown()) {
        return; // gone already, or its teardown is under way further up the stack
    }
    // Torn down while still attached, so its callbacks can reach its parent and scene. The owning
    // list is looked up only afterwards, as those callbacks may change it.
    Lifecycle::TearDown(object);
    auto* list = object.parent != nullptr  ? &object.parent->children
                 : object.scene != nullptr ? &object.scene->roots
                                           : nullptr;
    if (list == nullptr) {
        return; // a template root: its owner frees it
    }
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list->end()) {
        return;
    }
    // Ownership is taken out before the erase, which would otherwise free the object at once.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    owned->parent = nullptr;
    owned->MarkMoved();
    // A caller up the stack may still be inside it: free it at the end of the frame.
    Bury(std::move(owned));
}

void Runtime::RunDeferredDestroys() {
    // Destroy callbacks may queue more objects, so the size is read each round: if destroying A
    // queues B, B goes in the same pass. An object already destroyed directly reads null and is
    // skipped.
    for (size_t i = 0; i < pendingDestroys.size(); ++i) {
        if (GameObject* object = pendingDestroys[i].Get()) {
            DestroyImmediate(*object);
        }
    }
    pendingDestroys.clear();
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // Only whole trees move, so passing a child takes its root and everything else under it along.
    GameObject& root = object.Root();
    Scene* from = root.scene;
    Scene& to = scenes.Persistent();
    // Templates have no scene to leave, and a persistent object is already in place.
    if (from == nullptr || from == &to) {
        return;
    }
    auto it =
        std::find_if(from->roots.begin(), from->roots.end(), [&](const auto& p) { return p.get() == &root; });
    assert(it != from->roots.end());
    to.roots.push_back(std::move(*it));
    from->roots.erase(it);
    // The tree's activity doesn't change, so no lifecycle calls are made.
    Lifecycle::SetScene(root, &to);
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused) {
        return;
    }
    applicationPaused = paused;
    // Every enabled component hears it, persistent objects first, in hierarchy order.
    std::vector<Component*> listeners;
    // Listeners are gathered before the first call, because a handler may change the lists being
    // walked.
    for (Scene* scene : {&scenes.Persistent(), &scenes.Active()}) {
        struct Collect {
            static void Run(GameObject& object, std::vector<Component*>& out) {
                if (!object.ActiveInHierarchy()) {
                    return;
                }
                for (auto& component : object.components) {
                    if (component->enabledCalled) {
                        out.push_back(component.get());
                    }
                }
                for (auto& child : object.children) {
                    Run(*child, out);
                }
            }
        };
        for (auto& root : scene->roots) {
            Collect::Run(*root, listeners);
        }
    }
    // Refs let the loop skip a component destroyed by an earlier handler; one that was merely
    // disabled is still told.
    std::vector<Ref<Component>> refs(listeners.begin(), listeners.end());
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.Get()) {
            Lifecycle::CallPause(*component, paused);
        }
    }
}

} // namespace Engine
