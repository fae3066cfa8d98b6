(function () {
  "use strict";
  // Searching, filtering and folding only: every text of the page is in its
  // markup already (or, for long lists, in data blocks of that markup).
  var root = document.documentElement;
  root.classList.add("js");
  var input = document.getElementById("q");
  var hits = document.querySelector(".hits");
  var emptyNote = document.querySelector(".empty-note");
  var kindBoxes = Array.prototype.slice.call(document.querySelectorAll("input.kind"));
  var shown = 500;

  function escapeHtml(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
  }

  // A held-back block into the page, where it stands; returns its item count.
  function release(block) {
    var template = document.createElement("template");
    template.innerHTML = block.textContent;
    var count = template.content.children.length;
    var more = block.parentNode.querySelector(":scope > .more");
    block.replaceWith(template.content);
    if (more) {
      var left = Math.max(0, Number(more.getAttribute("data-held")) - count);
      more.setAttribute("data-held", String(left));
      if (!more.parentNode.querySelector(":scope > script.held")) more.remove();
      else {
        more.querySelector(".count").textContent = left.toLocaleString("en");
        more.querySelector(".show").textContent = "Show " + Math.min(left, shown).toLocaleString("en") + " more";
      }
    }
    return count;
  }

  document.addEventListener("click", function (event) {
    var button = event.target.closest && event.target.closest("button");
    if (!button) return;
    if (button.classList.contains("show")) {
      var block = button.closest(".more").parentNode.querySelector(":scope > script.held");
      if (block) release(block);
      apply();
    } else if (button.classList.contains("fold")) {
      var open = button.getAttribute("data-open") === "1";
      document.querySelectorAll("details.o").forEach(function (details) { details.open = open; });
    }
  });

  function chosenKinds() {
    if (!kindBoxes.length) return null;
    var kinds = {};
    var all = true;
    kindBoxes.forEach(function (box) { kinds[box.value] = box.checked; all = all && box.checked; });
    return all ? null : kinds;
  }

  function apply() {
    var query = input ? input.value.trim().toLowerCase() : "";
    var kinds = chosenKinds();
    var objects = document.querySelectorAll(".o");
    var sections = document.querySelectorAll("section.g, section.s");
    if (!query && !kinds) {
      objects.forEach(function (element) { element.hidden = false; element.classList.remove("hit"); });
      sections.forEach(function (section) { section.hidden = false; });
      if (hits) hits.textContent = "";
      if (emptyNote) emptyNote.hidden = true;
      return;
    }
    if (query) {
      // What is held back is searched as text, and shown where it matches.
      var needle = escapeHtml(query);
      document.querySelectorAll("script.held").forEach(function (block) {
        if (block.textContent.toLowerCase().indexOf(needle) >= 0) release(block);
      });
      objects = document.querySelectorAll(".o");
    }
    var keep = new Set();
    var count = 0;
    objects.forEach(function (element) {
      var key = (element.getAttribute("data-s") || "").toLowerCase();
      var change = element.getAttribute("data-change");
      var hit = (!query || key.indexOf(query) >= 0) && (!kinds || !change || kinds[change]);
      element.classList.toggle("hit", hit);
      if (!hit) return;
      ++count;
      // A hit keeps the objects it stands in.
      for (var up = element; up && !keep.has(up); up = up.parentElement && up.parentElement.closest(".o")) keep.add(up);
    });
    objects.forEach(function (element) {
      // ... and shows what it holds.
      var visible = keep.has(element) || (query && element.parentElement.closest(".o.hit") !== null);
      element.hidden = !visible;
      if (keep.has(element) && element.tagName === "DETAILS") element.open = true;
    });
    sections.forEach(function (section) {
      section.hidden = section.querySelector(".o:not([hidden])") === null;
    });
    if (hits) hits.textContent = count.toLocaleString("en") + (count === 1 ? " match" : " matches");
    if (emptyNote) emptyNote.hidden = count > 0;
  }

  // The state in the address: #q=did_dd01, #k=added,moved or both (&).
  function readHash() {
    var hash = location.hash.slice(1);
    if (!/^(q|k)=/.test(hash)) return false;
    var params = new URLSearchParams(hash);
    if (input) input.value = params.get("q") || "";
    var kinds = params.get("k");
    if (kinds !== null) {
      var wanted = kinds.split(",");
      kindBoxes.forEach(function (box) { box.checked = wanted.indexOf(box.value) >= 0; });
    }
    return true;
  }

  function writeHash() {
    var parts = [];
    if (input && input.value.trim()) parts.push("q=" + encodeURIComponent(input.value.trim()));
    if (chosenKinds()) {
      parts.push("k=" + kindBoxes.filter(function (box) { return box.checked; })
        .map(function (box) { return box.value; }).join(","));
    }
    history.replaceState(null, "", parts.length ? "#" + parts.join("&") : location.pathname + location.search);
  }

  var timer = 0;
  if (input) {
    input.addEventListener("input", function () {
      clearTimeout(timer);
      timer = setTimeout(function () { apply(); writeHash(); }, 150);
    });
  }
  kindBoxes.forEach(function (box) { box.addEventListener("change", function () { apply(); writeHash(); }); });
  window.addEventListener("hashchange", function () { if (readHash()) apply(); });
  window.addEventListener("beforeprint", function () {
    document.querySelectorAll("details").forEach(function (details) { details.open = true; });
  });
  document.addEventListener("keydown", function (event) {
    if (event.key === "/" && input && document.activeElement !== input) {
      event.preventDefault();
      input.focus();
    }
  });
  if (readHash()) apply();
})();
