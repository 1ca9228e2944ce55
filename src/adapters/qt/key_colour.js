// Makes the page's key colour see-through: everything painted in it shows the desktop behind
// the window. Attributes are matched by a style sheet before the first paint; colours that
// come from style sheets are found once the document is read.
(function () {
  "use strict";
  var key = "rgb(8, 0, 0)";
  var sheet = "[bgcolor='#080000' i]{background-color:transparent !important}";

  function addSheet() {
    var style = document.createElement("style");
    style.textContent = sheet;
    (document.head || document.documentElement).appendChild(style);
  }

  if (document.documentElement) {
    addSheet();
  } else {
    new MutationObserver(function (changes, observer) {
      if (document.documentElement) {
        observer.disconnect();
        addSheet();
      }
    }).observe(document, { childList: true });
  }

  document.addEventListener("DOMContentLoaded", function () {
    document.querySelectorAll("*").forEach(function (element) {
      if (getComputedStyle(element).backgroundColor === key) {
        element.style.setProperty("background-color", "transparent", "important");
      }
    });
  });
})();
