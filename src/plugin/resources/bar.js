// Script of the bar page: drives the capture buttons and the capture form and talks to the bar
// through window.external. The bar calls set_buttons and clearFields by name.

var mapped = false;   // true while the buttons are in capture mode
var tagEmpty = true;  // true while the Tags field holds its example text

var EMPTY_IMAGE = "/image/251";
var TAG_EXAMPLE = "e.g. use \"mp3 player\" as a tag for iPod";

function field(id) {
  return document.getElementById(id);
}

// A connected bar answers 1; the main program down or nobody logged in answers 0.
function connected() {
  window.external.connectCore();
  return window.external.ConnectToCore == 1;
}

function setButton(id, picture, active) {
  var button = field(id);
  button.src = "/image/" + picture;
  button.disabled = !active;
  button.style.cursor = active ? "pointer" : "default";
}

function set_buttons() {
  mapped = !mapped;
  setButton("create", mapped ? 254 : 255, !mapped);
  setButton("ret", mapped ? 257 : 256, mapped);
  setButton("submit1", mapped ? 259 : 258, mapped);
}

function mapping() {
  if (!mapped) {
    window.external.map_page();
    set_buttons();
  }
}

function unmapping() {
  if (mapped) {
    window.external.unmap_page();
    set_buttons();
  }
}

function endDrag(target) {
  window.external.end_drag(target);
}

function showtip(current, e, text) {
  try {
    current.title = text.split("<br>").join("");
  } catch (ignored) {
  }
}

function clearImage(target) {
  var image = field("map_pimg");
  image.src = "";
  image.src = EMPTY_IMAGE;
  field("map_pimgp").value = "";
}

function clearFields() {
  var emptied = ["map_pn", "map_pnp", "map_pd", "map_pdp", "map_pp", "map_ppp", "map_pt", "map_ptp",
                 "map_ps", "map_psp", "map_pr", "map_prp"];
  for (var i = 0; i < emptied.length; i++) field(emptied[i]).value = "";
  field("map_pimg").src = EMPTY_IMAGE;
  emptied = ["map_pimgp", "map_pc", "map_pcp", "map_pdi", "map_pdip", "map_po", "map_pop", "map_pw"];
  for (var j = 0; j < emptied.length; j++) field(emptied[j]).value = "";
  field("map_ptag").value = TAG_EXAMPLE;
  tagEmpty = true;
}

// The template records in the order the main program's intake expects. The intake splits at "|"
// and "^" without unescaping, so only the two path fields that carry repeated records by design
// may hold them.
function templateRecords() {
  var records = [];
  function add(key, value, mayHoldSeparators) {
    records.push({ key: key, value: value, mayHoldSeparators: mayHoldSeparators });
  }
  add("pn", field("map_pn").value, false);
  add("pnp", field("map_pnp").value, true);
  add("pd", field("map_pd").value, false);
  add("pdp", field("map_pdp").value, true);
  var plain = ["pp", "ppp", "pt", "ptp", "ps", "psp", "pr", "prp"];
  for (var i = 0; i < plain.length; i++) add(plain[i], field("map_" + plain[i]).value, false);
  add("pimg", field("map_pimg").src, false);
  plain = ["pimgp", "pc", "pcp", "pdi", "pdip", "po", "pop", "pw", "ptag"];
  for (var j = 0; j < plain.length; j++) add(plain[j], field("map_" + plain[j]).value, false);
  return records;
}

function holdsSeparator(records) {
  for (var i = 0; i < records.length; i++) {
    var value = records[i].value;
    if (!records[i].mayHoldSeparators && (value.indexOf("|") >= 0 || value.indexOf("^") >= 0)) return true;
  }
  return false;
}

function templateText(records) {
  var text = "";
  for (var i = 0; i < records.length; i++) text += (i == 0 ? "" : "|") + records[i].key + "^" + records[i].value;
  return text;
}

// The first failed check of a Save, as the alert text, or "" when the form can be saved.
function saveRefusal(records) {
  if (!connected())
    return "Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN and then try.";
  if (field("map_pn").value == "") return "Item cannot be empty";
  if (field("map_pp").value == "") return "Price cannot be empty";
  if (tagEmpty || field("map_ptag").value == "")
    return "The 'Tags' field cannot be empty. Please enter a word or words that will help you when you want to search for or retrieve the information that you are saving. All words entered in the 'Tags' field can be searched for using the vindara search capability";
  if (holdsSeparator(records))
    return "The characters | and ^ cannot be saved. Please remove them from the fields and try again.";
  return "";
}

function submitForm(save) {
  var text = "";
  if (save) {
    var records = templateRecords();
    var refusal = saveRefusal(records);
    if (refusal != "") {
      alert(refusal);
      return;
    }
    text = templateText(records);
  }
  clearFields();
  unmapping();
  if (save) window.external.SendTmpl(text);
}

function searchVindara() {
  var box = field("textfield");
  var keyword = box.value;
  if (keyword == "") {
    alert("Please enter a keyword to search");
    return;
  }
  if (connected())
    window.external.SearchVindara(keyword, 0);
  else
    alert("Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN and then try search again");
  box.value = "";
}

function myCapture() {
  var box = field("textfield");
  var list = field("Select1");
  if (connected())
    window.external.SearchVindara(box.value, list.selectedIndex);
  else
    alert("Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN and then try my capture again");
  box.value = "";
  list.selectedIndex = 0;
}

function clearTag() {
  if (mapped && tagEmpty) {
    field("map_ptag").value = "";
    tagEmpty = false;
  }
}
