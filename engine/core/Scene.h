#pragma once
// Scenes by name (built by registered builder functions, the editor's role) and
// asynchronous operations on them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // True once activated (its objects awake and findable) and until unloaded.
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool persistent_ = false;  // the scene of objects kept across scene changes
  World* world_ = nullptr;
};

// Progress of an asynchronous scene operation. Loading runs progress 0 to 0.9; the
// operation is done (progress 1) after activation, which waits while
// allowSceneActivation is false.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // False when the operation was refused (unknown scene, already loaded or loading).
  bool ok() const { return ok_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool ok_ = true;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

using SceneBuilder = std::function<void(World&)>;

// Process-wide table of scene builders by name (content/ registers them).
class SceneRegistry {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  static const SceneBuilder* Find(const std::string& name);
  static std::vector<std::string> Names();
};

// Resources by path ("Motos/...", "Player/..."): factories that build an object tree
// in the world and return its root.
using ResourceFactory = std::function<GameObject*(World&)>;
class Resources {
 public:
  static void Register(const std::string& path, ResourceFactory factory);
  static bool Exists(const std::string& path);
  static const ResourceFactory* Find(const std::string& path);
  static std::vector<std::string> Names();
};

}  // namespace eng
