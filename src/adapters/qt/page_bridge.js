// Runs before the page's own script: the program's two objects as the page meets them,
// window.MKFAccess and window.OpenOutlookWindow. Every call and property write goes over one
// web channel in the order the page made it; those made before the channel is up wait for it.
(function () {
  "use strict";
  var bridge = null;
  var waiting = [];

  function send(name, argument) {
    if (bridge) {
      bridge.call(name, argument);
    } else {
      waiting.push([name, argument]);
    }
  }

  function method(name) {
    return function () {
      send(name, "");
    };
  }

  var access = {};
  ["HomeClicked", "ForwardClicked", "BackClicked", "Resize"].forEach(function (name) {
    access[name] = method(name);
  });

  // Writing opens the item; reading gives the empty text.
  var opener = {};
  ["EntryID", "FolderEntryID"].forEach(function (name) {
    Object.defineProperty(opener, name, {
      get: function () {
        return "";
      },
      set: function (value) {
        send(name, String(value));
      },
      enumerable: true
    });
  });

  Object.defineProperty(window, "MKFAccess", { value: Object.freeze(access) });
  Object.defineProperty(window, "OpenOutlookWindow", { value: Object.freeze(opener) });

  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.planwarte;
    waiting.forEach(function (call) {
      bridge.call(call[0], call[1]);
    });
    waiting = [];
  });
})();
