/*
 * Checks how exceptions keep, convert and compose their texts, and how Windows error codes turn
 * into exceptions. Names and descriptions are read back as std::string and compared with the
 * literal result, including what replaces placeholders such as %URI%, %OBJECTDESC% and
 * %ERRORDESC%. Wide descriptions pass through a buffer that belongs to the calling thread, so the
 * tests of what() start a second thread to see whose buffer is used.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "support/Probe.h"
#include "support/text.h"
#include "zorp/CArray.h"
#include "zorp/CError.h"
#include "zorp/CObjectError.h"
#include "zorp/CThreadLocalStorage.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/stringConv.h"
#include "zorp/uriToLocalPath.h"
#include "zorp/win32/systemError.h"

namespace zorp::test {
namespace {

std::string nameOf(const CException& error) { return text(error.getName()); }
std::string descriptionOf(const CException& error) { return text(error.getDescription()); }

P<IURI> uri(const char* text) { return makeObject<CURI>(String(text)); }

TEST(Exception, KeepsItsTextsAsTheyAre) {
  const CException error("the description", "the name");
  EXPECT_EQ(descriptionOf(error), "the description");
  EXPECT_EQ(nameOf(error), "the name");
  // A name that was not given is null rather than empty. A null description still makes what()
  // return an empty C string, so callers need no null check.
  EXPECT_TRUE(CException("d").getName()->isNull());
  EXPECT_STREQ(CException(String()).what(), "");
  EXPECT_EQ(text(CException("d").toString()), "class zorp::CException object");
}

TEST(Exception, HandsOutCodePageTextWithoutACopy) {
  const CException error("plain");
  EXPECT_EQ(error.what(), error.what());
  // Code page text needs no conversion, so what() points straight at the description's own data
  // and is valid no longer than that data.
  EXPECT_EQ(static_cast<const void*>(error.what()), error.getDescription()->getData());
  EXPECT_STREQ(error.what(), "plain");
}

TEST(Exception, ConvertsOtherTextIntoABufferOfTheCallingThread) {
  const CException first(L"first text");
  const CException second(L"second");
  // Copied at once, because the next conversion on this thread overwrites the buffer.
  const std::string firstText = first.what();
  EXPECT_EQ(firstText, "first text");
  const char* const firstBuffer = first.what();
  EXPECT_STREQ(second.what(), "second");
  // The pointer came from first but now shows the text of second: a converted what() holds until
  // this thread converts another one.
  EXPECT_STREQ(firstBuffer, "second") << "the thread's buffer was reused";
  const char* otherThreads = nullptr;
  std::string otherText;
  std::thread([&] {
    otherThreads = first.what();
    otherText = otherThreads;
  }).join();
  // The pointer is compared by address and not read, as its thread has ended. That is why the text
  // was copied into otherText inside the thread.
  EXPECT_NE(static_cast<const void*>(otherThreads), static_cast<const void*>(first.what()));
  EXPECT_EQ(otherText, "first text");
}

TEST(Exception, GivesAFixedTextWhenItsBufferIsNotABlock) {
  std::string converted;
  std::thread([&] {
    IThreadLocalStorage* const storage = CThreadLocalStorage::getLibraryStorage();
    // Puts an object that is no memory block where the conversion looks for its buffer. A thread
    // of its own keeps the main thread's buffer out of this, and the slot is cleared before the
    // thread ends.
    storage->setObject(makeObject<Probe>());
    converted = CException(L"wide").what();
    storage->setObject(nullptr);
  }).join();
  EXPECT_EQ(converted, "The description of this error could not be converted.");
}

TEST(Exception, ClonesAsAPlainException) {
  const CFileNotFoundError error;
  const P<CException> clone = error.clone();
  // A clone keeps name and description but loses the derived type, so a handler for CURIError or
  // CFileNotFoundError would not match it.
  EXPECT_EQ(typeid(*clone), typeid(CException));
  EXPECT_EQ(nameOf(*clone), "FileNotFoundError");
  EXPECT_EQ(descriptionOf(*clone), "The file could not be found.");
  EXPECT_EQ(dynamic_cast<const CURIError*>(clone.get()), nullptr);
}

TEST(Exception, ThrownCopiesAreOwnObjects) {
  try {
    throw CError("thrown");
  } catch (const CError& error) {
    // The clone is counted and goes with its pointer at the end of the handler, while the C++
    // runtime owns the thrown object. Neither may release the other.
    const P<CException> clone = error.clone();
    EXPECT_EQ(descriptionOf(error), "thrown");
  }
}

TEST(Errors, NameAndDescribeThemselves) {
  const P<IBase> probe = makeObject<Probe>();
  const std::string probeText = "object: class zorp::test::Probe object";
  const struct {
    // Storing a derived error here slices it to a CException, which lets one table mix the types.
    // It works because both texts are complete once the constructor has run and live in the base.
    CException error;
    const char *name, *description;
  } cases[] = {
      {CError(), "Error", "Unspecified error"},
      {CError(String::getEmpty()), "Error", ""},
      {CError("d", "n"), "n", "d"},
      {CInvalidArgError("the text", "CStringFormat::doChar"), "Object error",
       "An invalid argument was passed to method 'CStringFormat::doChar' of 'unknown object': the text"},
      {CInvalidArgError("", ""), "Object error",
       "An invalid argument was passed to method 'unspecified method' of 'unknown object': unspecified argument"},
      {CMethodNotImplementedError("CXmlValueStore::load"), "Object error",
       "Method not implemented (unknown object): CXmlValueStore::load."},
      {CMethodNotImplementedError(), "Object error", "Method not implemented (unknown object): unspecified method."},
      {CObjectError(nullptr, &typeid(CArray)), "Object error", "object class: class zorp::CArray"},
      {CObjectError(probe, nullptr, "[%OBJECTDESC%|%OBJECTDESC%]"), "Object error",
       "[object: class zorp::test::Probe object|object: class zorp::test::Probe object]"},
      {CInvalidObjectStateError("closed", probe), "Object error",
       "The object is in an invalid state (object: class zorp::test::Probe object): closed."},
      {CEndOfEnumError(nullptr, &typeid(CArray)), "Object error",
       "The object is in an invalid state (object class: class zorp::CArray): end of enumeration already reached."},
      {CCastError(probe, typeid(IArray)), "Cast error",
       "Error casting a 'class zorp::test::Probe' object to 'class zorp::IArray'."},
      {CEndOfStreamError(), "Error", "Unexpected end of data stream."},
      {CStreamClosedError(), "Error", "The stream has been closed."},
      {CURITypeNotSupportedError(), "Error", "This type URI is not supported."},
      {CInvalidVolumeIDError("osfs:x"), "Invalid Volume ID Error", "Invalid volume id: osfs:x"},
      {CParseError(), "Parse error", "Unspecified error"},
      {CJsonParserError("bad"), "JSONParser Error", "bad"},
      {CNoSuchObjectError(), "Error", "No such object."},
      {CReadOnlyError("volume"), "Error", "The object volume is read-only and cannot be changed."},
      {COutOfmemoryException(), "OutOfMemory", "Unspecified error"},
      {CFileNotFoundError(), "FileNotFoundError", "The file could not be found."},
      {CFileNotFoundError("no %URI% here"), "FileNotFoundError", "no <uri unknown> here"},
  };
  // A missing argument and an empty one can differ: CError() says "Unspecified error" while CError
  // with an empty string stays empty. CInvalidArgError, in contrast, replaces empty arguments with
  // its "unspecified" wording. A placeholder that occurs twice is filled twice.
  for (const auto& c : cases) {
    EXPECT_EQ(nameOf(c.error), c.name) << c.description;
    EXPECT_EQ(descriptionOf(c.error), c.description);
  }
  // Running out of memory is no CError, so a handler for CError lets it pass. Code that must catch
  // it has to name CException or the class itself.
  EXPECT_EQ(dynamic_cast<const CError*>(&static_cast<const CException&>(COutOfmemoryException())), nullptr);
}

TEST(Errors, FillURIsIntoTheirTemplates) {
  const P<IURI> link = uri("http://host/a");
  const CURIError unknown("%URI% and %URI%");
  EXPECT_EQ(descriptionOf(unknown), "<uri unknown> and <uri unknown>");
  EXPECT_FALSE(unknown.getURI());
  const CURIError known("%URI% and %URI%", link.get());
  EXPECT_EQ(descriptionOf(known), "http://host/a and http://host/a");
  ASSERT_TRUE(known.getURI());
  // The error holds a URI object of its own with the same text, not the caller's object, so
  // compare it by text and not by address.
  EXPECT_NE(known.getURI().get(), link.get());
  EXPECT_EQ(text(known.getURI()->toString()), "http://host/a");
  // Without a template the URI has no place in the text. The error then falls back to the default
  // description and does not keep the URI either.
  const CURIError untemplated(String(), link.get());
  EXPECT_EQ(descriptionOf(untemplated), "Unspecified error");
  EXPECT_FALSE(untemplated.getURI());
  EXPECT_EQ(nameOf(CFileError("x", link.get())), "FileError");

  const CEndOfStreamError ended(link.get());
  EXPECT_EQ(descriptionOf(ended), "Unexpected end of data stream (uri: 'http://host/a').");
  EXPECT_TRUE(ended.getURI());
  const CURITypeNotSupportedError unsupported(link.get());
  EXPECT_EQ(descriptionOf(unsupported), "This type of URI ('http://host/a') is not supported.");
  // Unlike CEndOfStreamError above, this class uses the URI for its text alone and does not hand
  // it out afterwards.
  EXPECT_FALSE(unsupported.getURI());
}

TEST(Errors, NameFilesByTheirLocalPath) {
  const P<IURI> file = uri("file:///C:/data/film.m2ts");
  // The expected path comes from the same conversion that the errors use, so the test does not
  // depend on how a local path is spelled.
  const std::string path = text(uriToLocalPath(file, true));
  const CFileNotFoundError missing(file.get());
  EXPECT_EQ(descriptionOf(missing), "The file '" + path + "' was not found.");
  EXPECT_FALSE(missing.getURI());
  // Extra text is added after the fixed sentence, separated by a space, and does not replace it.
  EXPECT_EQ(descriptionOf(CFileNotFoundError("(opening)", file.get())),
            "The file '" + path + "' was not found. (opening)");
  EXPECT_EQ(descriptionOf(CFileAccessDeniedError(file.get())), "Access to the file '" + path + "' was denied.");
  EXPECT_EQ(nameOf(CFileAccessDeniedError(file.get())), "FileAccessDeniedError");
  // A URI that names no local file appears as it is. The temporary lives to the end of the full
  // expression, so its raw pointer is valid while the error is built.
  EXPECT_EQ(descriptionOf(CFileNotFoundError(uri("http://host/a").get())), "The file 'http://host/a' was not found.");
}

TEST(SystemErrors, CutTheLineBreakOfTheSystemText) {
  // The wording depends on the language of the system, so the test looks at how the text ends and
  // not at what it says.
  const std::string text5 = text(win32::getErrorText(ERROR_ACCESS_DENIED));
  ASSERT_FALSE(text5.empty());
  EXPECT_NE(text5.back(), '\n');
  EXPECT_NE(text5.back(), '\r');
  // A code for which the system has no text gives an empty string and raises nothing.
  EXPECT_TRUE(win32::getErrorText(0xE0FFFFFFu)->isEmpty());
}

TEST(SystemErrors, RaiseTheFittingError) {
  const std::string systemText = text(win32::getErrorText(ERROR_ACCESS_DENIED));
  // Handlers are tried in order, so the one for CFileNotFoundError stands first: an access error
  // must not arrive as a missing file.
  try {
    win32::raiseSystemError(ERROR_ACCESS_DENIED, "Error creating unique file name. %ERRORDESC%");
    FAIL();
  } catch (const CFileNotFoundError&) {
    FAIL();
  } catch (const CError& error) {
    EXPECT_EQ(descriptionOf(error), "Error creating unique file name. " + systemText);
    EXPECT_EQ(nameOf(error), "Error");
  }
  // Without a template the system text alone becomes the description.
  EXPECT_EQ(thrownText<CError>([] { win32::raiseSystemError(ERROR_ACCESS_DENIED); }), systemText);

  const P<IURI> file = uri("file:///C:/x.txt");
  const std::string path = text(uriToLocalPath(file, true));
  // For the two "not found" codes an empty template selects the wording of CFileNotFoundError,
  // with the path if a URI is given and without it otherwise.
  EXPECT_EQ(thrownText<CFileNotFoundError>([&] { win32::raiseSystemError(ERROR_FILE_NOT_FOUND, "", file); }),
            "The file '" + path + "' was not found.");
  EXPECT_EQ(thrownText<CFileNotFoundError>([] { win32::raiseSystemError(ERROR_PATH_NOT_FOUND); }),
            "The file could not be found.");
  const std::string notFound = text(win32::getErrorText(ERROR_FILE_NOT_FOUND));
  // A template of the caller's replaces that wording, while the type of the exception still
  // follows from the code.
  EXPECT_EQ(thrownText<CFileNotFoundError>([] { win32::raiseSystemError(ERROR_FILE_NOT_FOUND, "Gone: %ERRORDESC%"); }),
            "Gone: " + notFound);
  // The object passed along is an array and no URI. It is accepted, and the template is filled as
  // if no object were there.
  EXPECT_EQ(thrownText<CFileNotFoundError>(
                [&] { win32::raiseSystemError(ERROR_PATH_NOT_FOUND, "%ERRORDESC%", makeObject<CArray>().get()); }),
            notFound.empty() ? "" : text(win32::getErrorText(ERROR_PATH_NOT_FOUND)));
}

}  // namespace
}  // namespace zorp::test
