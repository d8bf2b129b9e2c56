// The formats of annotated corpus files and their readers: each turns a file's bytes into an
// AnnotatedText (annotated_texts.h), its tokens with their attributes, its structures and its
// metadata.
//
//   CoNLL-U   10 TAB columns (ID FORM LEMMA UPOS XPOS FEATS HEAD DEPREL DEPS MISC), "#"
//             comments (sent_id, text, newdoc id, newpar), multiword-token ranges "3-4" (the
//             range's form is the token, its words are its parts), empty nodes "5.1" left out,
//             SpaceAfter=No in MISC. Attributes: lemma upos xpos feats head deprel deps misc.
//             Metadata: the first newdoc id as "id".
//   vertical  one token a line, TAB-separated positional attributes (the first the word form)
//             named by the settings or by a "<!-- #attributes word pos lemma -->" comment line;
//             structural tags on lines of their own: <text k="v" ...> (its attributes are the
//             text's metadata), <p>, <s>, <head>, <div>.
//   TEI       teiHeader -> metadata (title, author, date, language, extent); text/body ->
//             paragraphs (p), headings (head), divisions (div) as sections, s as sentences; w
//             elements with lemma, pos, ana as attributes; notes, fw and page breaks left out
//             (tei_reader.cpp says each choice).
//   HTML      the visible text of body (script, style, nav left out); p and li as paragraphs,
//             h1-h6 as headings, section and article as sections, br and other blocks as
//             breaks between words; title, meta and the page's lang as metadata
//             (html_reader.cpp).
//   ODT       content.xml inside the archive: paragraphs and headings; meta.xml's title,
//             author, date and language (odt_reader.cpp).
// The three marked-up formats read the text between tokens as a browser shows it: a run of
// white space is one space (runtime1/corpus/markup_text.h).
//   PDF       the text pdftotext gives, run as a child process with a time limit: its layout's
//             blocks in reading order as paragraphs, words hyphenated at line ends joined,
//             ligatures unfolded. Metadata: title, author, date, pages.
//   tagged    word/TAG tokens: the tag is the token's "pos".
//
// Every reader bounds what it reads (lengths, counts, nesting, time) and raises platform::Error
// with the line (or place) of what it cannot read; the corpus walk reports that as the file's
// problem and goes on with the other texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/annotated_texts.h"

namespace qv7 {

struct CorpusFormatSettings {
  // The format every text is read as (--format-in); none: told by each file's name and bytes.
  std::optional<CorpusFormat> forced;
  // The names of a vertical file's columns, the first the word form; empty: the file's own
  // "#attributes" comment, else "word".
  std::vector<std::string> vertical_attributes;
  // The attributes the reader keeps, for a job that needs only these (a list by lemma keeps
  // "lemma"): reading costs a lookup per value kept. None: every attribute; empty: none.
  std::optional<std::vector<std::string>> wanted_attributes;
  // The longest a PDF's conversion may take.
  int32_t pdf_seconds = 60;
  // Tagged text: the mark before each token's tag ("/" for "dogs/nns"). When it is set, texts
  // told to be plain are read as tagged; a text forced to be tagged without it takes "/".
  char16_t tag_suffix = 0;
  // Of tagged text: markup of at most this many units taken out first (0: none), and the code
  // page of 8-bit texts (0 the ANSI code page, kGuessedCodePage a guess per text).
  int32_t tag_span = 0;
  uint32_t code_page = 0;
};

// "plain", "conllu", "vrt", "tei", "html", "odt", "pdf", "tagged".
const char *CorpusFormatName(CorpusFormat format);
// The format of a name above (also "vertical", "conll-u", "htm", "xml" for TEI); none when the
// name is none of them.
std::optional<CorpusFormat> CorpusFormatNamed(std::string_view name);
// The names above in order, ", "-separated (for messages and help).
std::string CorpusFormatNames();

// The format of a text told by its name's extension and its first bytes: .conllu/.conll,
// .vrt/.vert, .xml/.tei whose root element is TEI or teiCorpus in the TEI namespace (within the
// first 4096 bytes), .html/.htm/.xhtml (or bytes that begin "<!DOCTYPE html" or "<html"), .odt
// (or a zip archive whose first member is an OpenDocument text's "mimetype", stored as the
// format asks: told from the bytes without opening the archive), .pdf (or bytes beginning
// "%PDF-"); anything else is plain. Tagged text is never told: it is asked for.
CorpusFormat DetectCorpusFormat(std::string_view name, std::span<const uint8_t> bytes);

// The readers; each raises platform::Error for what it cannot read, and keeps the attributes
// `wanted` names (none: all).
using WantedAttributes = std::optional<std::vector<std::string>>;
AnnotatedText ReadConllu(std::span<const uint8_t> bytes, const WantedAttributes &wanted = {});
// A vertical file holds a text per <text> element (and one of the tokens outside any).
std::vector<AnnotatedText> ReadVertical(std::span<const uint8_t> bytes,
                                        const std::vector<std::string> &attributes,
                                        const WantedAttributes &wanted = {});

// Tagged text: each blank-separated token cut at its last tag suffix into its form and its
// "pos" attribute (empty for a token without the suffix; a token that is all tag is left out),
// the blanks between tokens kept as they are. The running text is what dropping the tags
// leaves (DroppedTagSuffixes); it has no structures.
AnnotatedText ReadTagged(std::span<const uint8_t> bytes, const CorpusFormatSettings &settings);

// A PDF document through pdftotext (poppler-utils), which may take at most `seconds` (at least
// one). Raises platform::Error when pdftotext is not installed, runs over the time, or cannot
// read the bytes (its own message quoted). pdf_reader.cpp tells the rules of the text.
AnnotatedText ReadPdf(std::span<const uint8_t> bytes, int32_t seconds);
// The text of the XHTML layout that `pdftotext -bbox-layout` prints, by the same rules (what
// ReadPdf does with pdftotext's output). Raises platform::Error for a layout cut short.
AnnotatedText ReadPdfLayout(std::string_view xhtml);

// A TEI document holds a text per TEI element (several in a teiCorpus); none is an error.
std::vector<AnnotatedText> ReadTei(std::span<const uint8_t> bytes,
                                   const WantedAttributes &wanted = {});
// An HTML page is one text, whatever its markup (the parser forgives as browsers do).
AnnotatedText ReadHtml(std::span<const uint8_t> bytes);
// An OpenDocument text (the archive's bytes) is one text.
AnnotatedText ReadOdt(std::span<const uint8_t> bytes);

// The texts of a file in a format (not kPlain) through its reader.
std::vector<AnnotatedText> ReadAnnotatedTexts(CorpusFormat format, std::span<const uint8_t> bytes,
                                              const CorpusFormatSettings &settings);

}  // namespace qv7
