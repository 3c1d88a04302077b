// Keeps one build's files for a visit without a network. The cache is named by the build's
// hash and holds that build's page with its own files, so a page never mixes two builds: a new
// build's worker fills its own cache and waits until no page of the old one is open, then
// takes over on the next start and drops the old cache.
const CACHE = "velmora-{{version}}";
const FILES = {{files}};
// A deployment may change its settings without a rebuild: asked of the network first.
const SETTINGS = "settings.json";

self.addEventListener("install", function (event) {
    // A host may serve no settings: the build's files are kept all the same.
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return cache.addAll(FILES).then(function () { return cache.add(SETTINGS).catch(function () {}); });
    }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) { return name.startsWith("velmora-") && name !== CACHE; })
            .map(function (name) { return caches.delete(name); }));
    }));
});

function fromNetworkKept(cache, request) {
    return fetch(request).then(function (answer) {
        if (answer.ok) {
            cache.put(request, answer.clone());
        }
        return answer;
    }).catch(function () {
        return cache.match(request, {ignoreSearch: true}).then(function (kept) { return kept || Response.error(); });
    });
}

self.addEventListener("fetch", function (event) {
    const request = event.request;
    const url = new URL(request.url);
    // The leaderboard and anything else of another origin go to the network as they are.
    if (request.method !== "GET" || url.origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(CACHE).then(function (cache) {
        if (url.pathname.endsWith("/" + SETTINGS)) {
            return fromNetworkKept(cache, request);
        }
        // The page, whatever its address carries, is the page of this worker's build.
        const key = request.mode === "navigate" ? "./" : request;
        return cache.match(key, {ignoreSearch: true}).then(function (kept) { return kept || fetch(request); });
    }));
});
