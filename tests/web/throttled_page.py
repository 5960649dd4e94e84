"""A headless Chromium page on a throttled network: DevTools' network emulation (a latency and
a bandwidth, the browser's cache off) on the page and on every worker it starts, its service
worker included, which fetches on its own network connection."""


from chromium_page import ChromiumPage


class ThrottledPage(ChromiumPage):
    def __init__(self, latency_ms, bits_per_second, cache_disabled=True, **kwargs):
        self.conditions = {"offline": False, "latency": latency_ms,
                           "downloadThroughput": bits_per_second / 8,
                           "uploadThroughput": bits_per_second / 8}
        self.cache_disabled = cache_disabled
        super().__init__(**kwargs)
        self._throttle(self.session)
        # Workers start paused until they are throttled too.
        self.call("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True,
                                           "flatten": True})

    def _post(self, method, params, session):
        """Sends a command without waiting for its answer (read and dropped later), numbered
        apart from the commands that wait."""
        self._posted = getattr(self, "_posted", 1 << 30) + 1
        self._send({"id": self._posted, "method": method, "params": params,
                    "sessionId": session})

    def _throttle(self, session):
        self._post("Network.enable", {}, session)
        self._post("Network.setCacheDisabled", {"cacheDisabled": self.cache_disabled}, session)
        self._post("Network.emulateNetworkConditions", self.conditions, session)

    def _note(self, message):
        if message.get("method") == "Target.attachedToTarget":
            session = message["params"]["sessionId"]
            self._throttle(session)
            self._post("Runtime.runIfWaitingForDebugger", {}, session)
        super()._note(message)
